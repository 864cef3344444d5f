#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace Engine {
class Button;
class GameObject;
class RectLayout;
class ScrollRect;
class Toggle;
class ToggleGroup;
}  // namespace Engine

namespace BaseModule::Tools::UI {

/// Turns a scroll view into a paged one. The scroll view's content holds one child per page, side by
/// side; the scroll view still drags and glides, and this component decides where the content comes
/// to rest: after a drag it glides until the closest page sits at the scroll view's origin (its
/// pivot), and a drag shorter than `swipeDurationTrashHold` turns one page further (pointer moved
/// left: the next page; right or not at all sideways: the previous one). Put it on the scroll view's
/// object, so both get the drag events.
///
/// Layout the snap relies on: the content's anchors meet at the scroll view's pivot, so that the
/// content's anchored position is its pivot's offset from that origin.
///
/// | change                    | current page                  | toggles, buttons      | content           |
/// |---------------------------|-------------------------------|-----------------------|-------------------|
/// | drag move                 | the page closest to the origin| follow                | the scroll view's |
/// | drag end (slow)           | closest page                  | follow                | glides to it      |
/// | drag end (quick)          | closest page ± 1, clamped     | follow                | glides to it      |
/// | NextPage / PrevPage       | ± 1, clamped                  | follow                | glides to it      |
/// | AddChild, at the frame's  | unchanged                     | new toggles; switched | snapped at once   |
/// | end                       |                               | from the next change  | to the current one|
/// | drag begin                | unchanged                     | unchanged             | glide stops       |
///
/// Toggles are switched only while there are as many as pages. The glide runs on game time and
/// covers the share Δt × 5 of the remaining way each frame.
class PageScrollRect : public Engine::Component,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
    ENGINE_COMPONENT(PageScrollRect)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Moves `child` under the content, keeping its world placement; it becomes a page when the
    /// refresh at the end of this frame runs.
    void AddChild(Engine::GameObject& child);
    /// Forgets every page and toggle and destroys the toggle container's and the content's children at
    /// the end of the frame; the current page number stays. Needs `paginationContainer`: without one it
    /// throws and changes nothing.
    void Clear();
    /// Brings the page (clamped to the existing ones) to rest, gliding when `smooth`; nothing without pages.
    void SnapTo(int32_t pageNumber, bool smooth);
    void NextPage();
    void PrevPage();

    int32_t CurrentPage() const { return _currentPage; }
    int32_t PagesCount() const { return static_cast<int32_t>(_pages.size()); }
    bool IsMovingToPage() const { return _movingToPage; }

    void OnBeginDrag(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnEndDrag(const Engine::PointerEventData& eventData) override;

    Engine::Ref<Engine::Button> nextPageButton;
    Engine::Ref<Engine::Button> prevPageButton;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::ToggleGroup> paginationContainer;
    Engine::TemplateRef<Engine::Toggle> paginationPrefab;
    float swipeDurationTrashHold = 0.2f;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    /// Clamps, stores, switches the matching toggle on (when there is one per page) and updates the
    /// buttons.
    void SetCurrentPage(int32_t value);
    void SnapTo(Engine::RectLayout* target, bool smooth);
    Engine::RectLayout* FindClosestPage();
    void UpdateButtons();
    /// Runs `work` from a timed routine once this frame has ended (rendered).
    void AtFrameEnd(std::function<void()> work);
    /// The refresh routine's work after its wait for the end of the frame.
    void RefreshPages();
    /// The scroll view's content; throws when the scroll view or its content is not set.
    Engine::RectLayout& Content() const;

    double _swipeStartTime = 0;
    Engine::Vector2 _swipeStartPoint;
    std::vector<Engine::Ref<Engine::RectLayout>> _pages;
    int32_t _currentPage = 0;
    bool _movingToPage = false;
    Engine::Vector2 _nextPagePosition;
    std::vector<Engine::Ref<Engine::Toggle>> _paginations;
};

}  // namespace BaseModule::Tools::UI
