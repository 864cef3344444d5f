#pragma once

#include <memory>
#include <vector>

#include "base/ui/PageScrollRect.h"
#include "engine/support/UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace BaseModule::Tools::UI::Testing {

/// A 400×400 paged view at (340, 760) on the 1080×1920 canvas, sliding sideways; its origin is its
/// bottom-left corner, where the content and every page have their pivots too, so page i rests with
/// the content's anchored x at -400 i. Previous and next buttons sit under the view, and a row of page
/// toggles (copies of a "Dot" template) above it. The content is three pages wide and elastic, as a
/// designer would set it. Frames run through the engine loop at 60 a second.
class PagedViewScene : public Engine::Testing::UiScene {
protected:
    static constexpr float kPageWidth = 400;
    static constexpr Engine::Vector2 kPrevButton{440, 600};
    static constexpr Engine::Vector2 kNextButton{640, 600};

    PagedViewScene() {
        dotTemplate = std::make_unique<Engine::GameObject>("Dot");
        auto* layout = dotTemplate->AddComponent<Engine::RectLayout>();
        layout->sizeDelta = {40, 40};
        dotTemplate->AddComponent<Engine::Image>();
        dotTemplate->AddComponent<Engine::Toggle>();
    }

    /// Builds the view with `pages` pages in its content; its hooks run from the next frame on.
    void Build(int pages, bool withButtons = true, bool withPagination = true) {
        view = Element("View", {340, 760, kPageWidth, 400});
        view->AddComponent<Engine::RectMask>();
        contentObject = Element("Content", {0, 0, kPageWidth * 3, 400}, view);
        for (int i = 0; i < pages; ++i)
            AddPage(*contentObject, i);
        scroll = view->AddComponent<Engine::ScrollRect>();
        scroll->content = contentObject->GetComponent<Engine::RectLayout>();
        scroll->vertical = false;
        content = scroll->content.Get();

        view->SetActive(false);  // the fields are set before its creation, as a loaded file sets them
        pager = view->AddComponent<PageScrollRect>();
        pager->scrollRect = scroll;
        if (withButtons) {
            prev = Element("Prev", {kPrevButton.x - 50, kPrevButton.y - 50, 100, 100})
                       ->AddComponent<Engine::Button>();
            next = Element("Next", {kNextButton.x - 50, kNextButton.y - 50, 100, 100})
                       ->AddComponent<Engine::Button>();
            pager->prevPageButton = prev;
            pager->nextPageButton = next;
        }
        if (withPagination) {
            paginationObject = Element("Pagination", {340, 1200, kPageWidth, 50});
            pager->paginationContainer = paginationObject->AddComponent<Engine::ToggleGroup>();
            pager->paginationPrefab = dotTemplate->GetComponent<Engine::Toggle>();
        }
        view->SetActive(true);
    }

    /// A page for the content (or a loose one, to add later): 400×400, side by side by index.
    Engine::GameObject* AddPage(Engine::GameObject& parent, int index) {
        return Element("Page", {kPageWidth * static_cast<float>(index), 0, kPageWidth, 400}, &parent);
    }

    float X() const { return content->anchoredPosition.x; }
    /// Lets the glide run until it stops (at most 10 s of frames).
    void Settle() {
        for (int i = 0; i < 600 && pager->IsMovingToPage(); ++i)
            Frame();
    }

    std::vector<Engine::Toggle*> Toggles() const {
        std::vector<Engine::Toggle*> found;
        if (!paginationObject)
            return found;
        for (size_t i = 0; i < paginationObject->ChildCount(); ++i)
            found.push_back(paginationObject->Child(i)->GetComponent<Engine::Toggle>());
        return found;
    }
    /// The index of the one toggle that is on; -1 if none is, -2 if several are.
    int ToggleOn() const {
        int on = -1;
        std::vector<Engine::Toggle*> toggles = Toggles();
        for (size_t i = 0; i < toggles.size(); ++i)
            if (toggles[i]->IsOn())
                on = on == -1 ? static_cast<int>(i) : -2;
        return on;
    }
    bool PrevShown() const { return prev->Owner().ActiveSelf(); }
    bool NextShown() const { return next->Owner().ActiveSelf(); }

    std::unique_ptr<Engine::GameObject> dotTemplate;
    Engine::GameObject* view = nullptr;
    Engine::GameObject* contentObject = nullptr;
    Engine::GameObject* paginationObject = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectLayout* content = nullptr;
    PageScrollRect* pager = nullptr;
    Engine::Button* prev = nullptr;
    Engine::Button* next = nullptr;
};

}  // namespace BaseModule::Tools::UI::Testing
