/*
 * Decides which page of a scroll view is current and brings the content to rest on it. Drags,
 * buttons and callers all go through SetCurrentPage, which clamps the number and updates toggles
 * and buttons, and through SnapTo, which computes the content's resting position. A smooth snap
 * only stores that position and sets _movingToPage; OnUpdate then moves the content frame by
 * frame. The page list is rebuilt at the end of a frame by RefreshPages, so new children count as
 * pages only from then on.
 */
#include "base/ui/PageScrollRect.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

#include "base/extensions/Extensions.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace BaseModule::Tools::UI {

namespace {
// The glide is over this close to its end (a squared distance).
constexpr float kArrivedSqrDistance = 1e-10f;
// Share of the remaining way per second: a frame of 0.02 s covers a tenth of it, so 100 units left
// become 90, then 81.
constexpr float kGlideSpeed = 5;

// Where an element's pivot is on the screen: the point a user-interface element is placed by.
Engine::Vector2 PivotOnScreen(const Engine::GameObject& object) {
    Engine::Rect rect = Engine::RectLayout::ScreenRectOf(object);
    const auto* layout = object.GetComponent<Engine::RectLayout>();
    // Without a RectLayout the middle of the rectangle stands in for the pivot.
    Engine::Vector2 pivot = layout ? layout->pivot : Engine::Vector2{0.5f, 0.5f};
    return {rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
}

}  // namespace

void PageScrollRect::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "nextPageButton", nextPageButton);
    Engine::Field(visitor, "prevPageButton", prevPageButton);
    Engine::Field(visitor, "scrollRect", scrollRect);
    Engine::Field(visitor, "paginationContainer", paginationContainer);
    Engine::Field(visitor, "paginationPrefab", paginationPrefab);
    Engine::Field(visitor, "swipeDurationTrashHold", swipeDurationTrashHold);
}

Engine::RectLayout& PageScrollRect::Content() const {
    Engine::RectLayout* content = scrollRect ? scrollRect->content.Get() : nullptr;
    if (!content)
        throw std::runtime_error(
            Engine::Format("PageScrollRect at {0} needs a scrollRect with a content", Owner().Path()));
    return *content;
}

void PageScrollRect::AddChild(Engine::GameObject& child) {
    child.SetParent(&Content().Owner(), true);
    AtFrameEnd([this] { RefreshPages(); });
}

void PageScrollRect::AtFrameEnd(std::function<void()> work) {
    // The routine runs twice: the first pass asks to wait for the end of the frame, the second
    // does the work and finishes. The lambda is mutable because it keeps waited between the
    // passes.
    StartRoutine([work = std::move(work), waited = false]() mutable {
        if (!waited) {
            waited = true;
            return Engine::Wait::EndOfFrame();
        }
        work();
        return Engine::Wait::Done();
    });
}

void PageScrollRect::Clear() {
    if (!paginationContainer)
        throw std::runtime_error(Engine::Format(
            "PageScrollRect at {0} cannot clear without a paginationContainer", Owner().Path()));
    // Content() can throw too, so it is called before any list is emptied.
    Engine::GameObject& content = Content().Owner();
    // The lists are emptied at once although the children live until the end of the frame, so
    // PagesCount() is 0 until the next refresh.
    _pages.clear();
    _paginations.clear();
    Extensions::Extensions::Clear(paginationContainer->Owner());
    Extensions::Extensions::Clear(content);
}

void PageScrollRect::SnapTo(int32_t pageNumber, bool smooth) {
    if (_pages.empty())
        return;
    SetCurrentPage(std::clamp(pageNumber, 0, PagesCount() - 1));
    SnapTo(_pages[static_cast<size_t>(_currentPage)].Get(), smooth);
}

void PageScrollRect::NextPage() {
    SetCurrentPage(_currentPage + 1);
    // Reads _currentPage after clamping, so on the last page this glides back to that same page.
    SnapTo(_currentPage, true);
}

void PageScrollRect::PrevPage() {
    SetCurrentPage(_currentPage - 1);
    SnapTo(_currentPage, true);
}

void PageScrollRect::OnBeginDrag(const Engine::PointerEventData& eventData) {
    // Ends a running glide, otherwise OnUpdate would keep pulling the content away from the
    // pointer. The position and time saved here let OnEndDrag recognise a quick swipe.
    _movingToPage = false;
    _swipeStartPoint = eventData.position;
    _swipeStartTime = Engine::Time::TimeSinceStart();
}

void PageScrollRect::OnDrag(const Engine::PointerEventData& /*eventData*/) {
    // Called for its side effect: it makes the closest page current while the content moves.
    FindClosestPage();
}

void PageScrollRect::OnEndDrag(const Engine::PointerEventData& eventData) {
    // Also makes the closest page current, and a quick swipe counts from there. If page 2 is
    // closest and the pointer went from x = 300 to 200 within the threshold, the second snap
    // replaces this target with page 3.
    SnapTo(FindClosestPage(), true);
    if (Engine::Time::TimeSinceStart() - _swipeStartTime > swipeDurationTrashHold)
        return;
    SetCurrentPage(_swipeStartPoint.x > eventData.position.x ? _currentPage + 1 : _currentPage - 1);
    SnapTo(_currentPage, true);
}

void PageScrollRect::OnStart() {
    AtFrameEnd([this] {
        // The pages must be collected before SetCurrentPage(0), which needs their number to show
        // or hide the next button.
        RefreshPages();
        if (Engine::Button* button = nextPageButton.Get())
            button->onClick.Add(this, &PageScrollRect::NextPage);
        if (Engine::Button* button = prevPageButton.Get())
            button->onClick.Add(this, &PageScrollRect::PrevPage);
        SetCurrentPage(0);
    });
}

void PageScrollRect::OnDestroy() {
    if (Engine::Button* button = nextPageButton.Get())
        button->onClick.Remove(this, &PageScrollRect::NextPage);
    if (Engine::Button* button = prevPageButton.Get())
        button->onClick.Remove(this, &PageScrollRect::PrevPage);
}

void PageScrollRect::OnUpdate() {
    if (!_movingToPage)
        return;
    Engine::RectLayout* content = scrollRect ? scrollRect->content.Get() : nullptr;
    if (!content) {
        // A content that has gone during a glide ends it quietly, where Content() would throw on
        // every frame.
        _movingToPage = false;
        return;
    }
    // Capped at 1 so that a frame longer than 0.2 s lands on the target and does not overshoot it.
    float share = std::min(1.0f, Engine::Time::DeltaTime() * kGlideSpeed);
    Engine::Vector2 from = content->anchoredPosition;
    Engine::Vector2 position = from + (_nextPagePosition - from) * share;
    // Float steps toward a far-off coordinate can stall a unit of precision short of it; a step
    // that no longer moves has arrived too. Arrived, the content rests exactly on the page.
    bool stalled = share > 0 && position == from;
    // A frame with zero delta time does not move the content either; the test share > 0 keeps it
    // from passing for a stall and cutting the glide short.
    if (stalled || (position - _nextPagePosition).SqrMagnitude() < kArrivedSqrDistance) {
        position = _nextPagePosition;
        _movingToPage = false;
    }
    content->anchoredPosition = position;
}

void PageScrollRect::SetCurrentPage(int32_t value) {
    // The inner max keeps the upper bound at 0 without pages, since std::clamp is undefined when
    // its bounds are crossed. It also turns the -1 of a failed search into 0.
    value = std::clamp(value, 0, std::max(0, PagesCount() - 1));
    _currentPage = value;
    // Equal sizes make value a valid index into the toggles as well.
    if (_paginations.size() == _pages.size() && !_paginations.empty())
        if (Engine::Toggle* toggle = _paginations[static_cast<size_t>(value)].Get())
            toggle->SetIsOn(true);
    UpdateButtons();
}

void PageScrollRect::UpdateButtons() {
    if (Engine::Button* button = prevPageButton.Get())
        button->Owner().SetActive(_currentPage != 0);
    // Without pages this compares 0 < -1, so both buttons are hidden, as they are with a single
    // page.
    if (Engine::Button* button = nextPageButton.Get())
        button->Owner().SetActive(_currentPage < PagesCount() - 1);
}

Engine::RectLayout* PageScrollRect::FindClosestPage() {
    Engine::Vector2 origin = scrollRect ? PivotOnScreen(scrollRect->Owner()) : PivotOnScreen(Owner());
    float best = std::numeric_limits<float>::infinity();
    Engine::RectLayout* closest = nullptr;
    int32_t closestIndex = -1;
    for (size_t i = 0; i < _pages.size(); ++i) {
        Engine::RectLayout* page = _pages[i].Get();
        if (!page)
            continue;
        float distance = (PivotOnScreen(page->Owner()) - origin).SqrMagnitude();
        // The strict comparison lets the earlier page win a tie. Squared distances give the same
        // order as real ones.
        if (distance < best) {
            best = distance;
            closest = page;
            closestIndex = static_cast<int32_t>(i);
        }
    }
    // If no page was found, this passes -1, which is clamped to 0, and the caller gets nullptr.
    SetCurrentPage(closestIndex);
    return closest;
}

void PageScrollRect::SnapTo(Engine::RectLayout* target, bool smooth) {
    // Comes before the null check, so the scroll view is told to stop even when there is no page
    // to go to.
    if (Engine::ScrollRect* view = scrollRect.Get())
        view->StopMovement();
    if (!target)
        return;
    Engine::RectLayout& content = Content();
    // Screen pixels are the units of anchored positions: a scaled element scales its own rectangle,
    // not its children's offsets.
    Engine::Vector2 offset = PivotOnScreen(content.Owner()) - PivotOnScreen(target->Owner());
    // Both pivots move together with the content, so their difference does not depend on the
    // current scroll position. With the content's pivot at x = 100 and the page's at 900, the
    // content rests at -800. A glide already running takes up this new target.
    _nextPagePosition = offset;
    if (smooth) {
        _movingToPage = true;
        return;
    }
    content.anchoredPosition = offset;
    // Measured again after the jump, so the current page matches where the content has landed.
    FindClosestPage();
}

void PageScrollRect::RefreshPages() {
    Engine::GameObject& content = Content().Owner();
    // Works on the page list from before the rebuild; on the first refresh that list is empty and
    // nothing moves.
    SnapTo(_currentPage, false);

    _pages.clear();
    for (Engine::RectLayout* page : Extensions::Extensions::GetAllChildren<Engine::RectLayout>(content))
        // A child destroyed at this frame's end (by Clear) is no page any more.
        if (page && !page->Owner().IsDestroyPending())
            _pages.emplace_back(page);

    Engine::ToggleGroup* container = paginationContainer.Get();
    const Engine::Toggle* prefab = paginationPrefab.Get();
    // Toggles are optional: without a container or prefab the pages still work, and SetCurrentPage
    // skips the toggle step.
    if (!container || !prefab)
        return;
    // Adds only the missing toggles: with 3 present and 5 pages it makes 2. Several refreshes in
    // one frame therefore do not create duplicates.
    for (size_t i = _paginations.size(); i < _pages.size(); ++i) {
        Engine::Toggle* toggle = Engine::Instantiate(*prefab, &container->Owner());
        if (!toggle)
            continue;
        toggle->SetGroup(container);
        _paginations.emplace_back(toggle);
    }
}

}  // namespace BaseModule::Tools::UI
