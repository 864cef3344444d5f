#pragma once

#include "base/tools/ResourceManager.h"
#include "catalogue/StoreItem.h"
#include "data/UserData.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Checkpoint::Lobby {

/// One store entry: the item's icon, its price while not owned, ownership by the background's colour,
/// and a mark while it is the chosen look of its category. A tap anywhere on the entry (a click, not a
/// drag of the list) buys the item if it is not owned and the coins cover it, then chooses it. Every live
/// entry follows the profile, those in hidden pop-ups too, so the mark moves between entries at once.
/// An item the coins do not cover says so before the tap (its price in `tooDearColor` and a lock), and a
/// tap on it plays `notEnoughAnimation` (a shake and "Not enough coins").
class StoreListItem : public Engine::Component, public Engine::IPointerClickHandler {
    ENGINE_COMPONENT(StoreListItem)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Binds the entry to an item and draws it.
    void Initialize(const StoreItem& item);
    void UpdateChoosing();

    /// The tap: buy if needed and affordable, then choose.
    void OnPointerClick(const Engine::PointerEventData& eventData) override;

    bool IsPurchased() const { return _userData.IsPurchased(_item.type); }
    const StoreItem& Item() const { return _item; }

    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> icon;
    /// Its parent is the price plate.
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Image> choosedIcon;
    Engine::Color notBougthColor;
    Engine::Color bougthColor;
    Engine::Color tooDearColor{1.0f, 0.298f, 0.141f, 1.0f};
    /// Shown while the item is not owned and the coins do not cover it.
    Engine::Ref<Engine::GameObject> lock;
    Engine::Ref<Engine::ClipPlayer> notEnoughAnimation;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void UserDataOnChanged(UserData::Type type);
    void UpdateItem();
    void UpdateAffordable();
    /// Sizes the icon to its sprite's proportions inside the box the template gives it.
    void FitIcon();

    Engine::Ref<BaseModule::Tools::ResourceManager> _resourceManager{
        BaseModule::Tools::ResourceManager::Instance()};
    UserData& _userData = UserData::Instance();
    StoreItem _item;
    bool _initialized = false;
    /// The icon's size in the template: the box its sprite is fitted in.
    Engine::Vector2 _iconBox;
    /// The price's colour in the template, for an item the coins cover.
    Engine::Color _priceColor;
};

}  // namespace Checkpoint::Lobby
