/*
 * Draws one store entry from its item and the profile, and turns a click into a choice or a
 * purchase. The click only changes the profile; the redraw comes back through UserDataOnChanged,
 * which updates just the part a change affects. Initialize and OnCreate may run in either order,
 * and `_initialized` tells whether there is an item to draw yet.
 */
#include "lobby/StoreListItem.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "lobby/Purchase.h"

namespace Checkpoint::Lobby {

void StoreListItem::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "background", background);
    Engine::Field(visitor, "icon", icon);
    Engine::Field(visitor, "priceText", priceText);
    Engine::Field(visitor, "choosedIcon", choosedIcon);
    Engine::Field(visitor, "notBougthColor", notBougthColor);
    Engine::Field(visitor, "bougthColor", bougthColor);
    Engine::Field(visitor, "tooDearColor", tooDearColor);
    Engine::Field(visitor, "lock", lock);
    Engine::Field(visitor, "notEnoughAnimation", notEnoughAnimation);
}

void StoreListItem::OnCreate() {
    _userData.onChanged.Add(this, &StoreListItem::UserDataOnChanged);
    // An entry made under a hidden pop-up is created only when the pop-up first shows: the profile
    // may have changed since it was drawn.
    if (_initialized) {
        UpdateItem();
        UpdateChoosing();
    }
}

// The profile outlives the entries, so a listener left behind would be called on a destroyed one.
void StoreListItem::OnDestroy() {
    _userData.onChanged.Remove(this, &StoreListItem::UserDataOnChanged);
}

void StoreListItem::Initialize(const StoreItem& item) {
    _item = item;
    if (Engine::Image* image = icon.Get()) {
        BaseModule::Tools::ResourceManager* sprites = _resourceManager.Get();
        image->sprite = sprites ? sprites->GetSprite(ObjectsTypeName(item.type)) : nullptr;
        FitIcon();
    }
    if (Engine::Text* price = priceText.Get()) {
        // Taken on the first call only, and before UpdateItem: UpdateAffordable recolours this
        // same text, so a later reading could store the too-dear colour as the normal one.
        if (!_initialized)
            _priceColor = price->color;
        price->text = Engine::Format("{0}", item.price);
    }
    // Must be set before UpdateItem, because UpdateAffordable does nothing while it is false.
    _initialized = true;
    UpdateItem();
    UpdateChoosing();
}

void StoreListItem::FitIcon() {
    Engine::Image* image = icon.Get();
    Engine::RectLayout* box = image ? image->Owner().GetComponent<Engine::RectLayout>() : nullptr;
    if (!box || !image->sprite)
        return;
    // The template's size is remembered once, since the box itself is resized below. Fitting into
    // an already fitted 100x25 box would shrink the next sprite further.
    if (_iconBox.x <= 0 || _iconBox.y <= 0)
        _iconBox = box->sizeDelta;
    Engine::Rect size = image->sprite->TextureRect();
    if (size.width <= 0 || size.height <= 0)
        return;
    // The smaller ratio keeps the whole sprite inside. A 200x50 texture in a 100x100 box gives
    // min(0.5, 2) = 0.5, so 100x25; a small sprite is enlarged in the same way.
    float scale = std::min(_iconBox.x / size.width, _iconBox.y / size.height);
    box->sizeDelta = {size.width * scale, size.height * scale};
}

void StoreListItem::UpdateItem() {
    bool owned = IsPurchased();
    if (Engine::Image* card = background.Get())
        card->color = owned ? bougthColor : notBougthColor;
    if (Engine::Text* price = priceText.Get())
        if (Engine::GameObject* plate = price->Owner().Parent())
            plate->SetActive(!owned);
    // Ownership decides affordability too: once bought, an item must lose its lock even if few
    // coins remain.
    UpdateAffordable();
}

void StoreListItem::UpdateAffordable() {
    if (!_initialized)
        return;
    // Uses the same comparison as the click: at a price of 100, 100 coins are enough and 99 are
    // not.
    bool tooDear = !IsPurchased() && _userData.Coins() < _item.price;
    if (Engine::Text* price = priceText.Get())
        price->color = tooDear ? tooDearColor : _priceColor;
    if (Engine::GameObject* mark = lock.Get())
        mark->SetActive(tooDear);
}

// Compares the type with all five chosen looks instead of only the item's own slot, which relies
// on no type being shared between categories.
void StoreListItem::UpdateChoosing() {
    Engine::Image* mark = choosedIcon.Get();
    if (!mark)
        return;
    ObjectsType type = _item.type;
    bool chosen = type == _userData.OfficerHat() || type == _userData.OfficerAccessories() ||
                  type == _userData.OfficerUniform() || type == _userData.Desktop() ||
                  type == _userData.Detector();
    mark->Owner().SetActive(chosen);
}

void StoreListItem::OnPointerClick(const Engine::PointerEventData& /*eventData*/) {
    // Ownership is tested first, so an owned item can be chosen whatever the coins. BuyAndChoose
    // tests neither ownership nor coins, so both checks have to stay ahead of it.
    if (IsPurchased()) {
        ChooseLook(_userData, _item);
        return;
    }
    if (_userData.Coins() < _item.price) {
        Engine::Log::Warning("Not enough money");
        if (Engine::ClipPlayer* animation = notEnoughAnimation.Get())
            animation->Play();
        return;
    }
    BuyAndChoose(_userData, _item);
}

void StoreListItem::UserDataOnChanged(UserData::Type type) {
    switch (type) {
        case UserData::Type::OfficerHat:
        case UserData::Type::OfficerAccessories:
        case UserData::Type::OfficerUniform:
        case UserData::Type::Desktop:
        case UserData::Type::Detector:
            UpdateChoosing();
            break;
        case UserData::Type::Purchase:
            UpdateItem();
            break;
        // A change in coins can make any entry affordable or too dear, not just the one bought.
        case UserData::Type::Coins:
            UpdateAffordable();
            break;
        case UserData::Type::CurrentLevel:
            break;
    }
}

}  // namespace Checkpoint::Lobby
