#include "lobby/StoreListItem.h"

#include <algorithm>

#include "data/Saturating.h"
#include "data/Storage.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "lobby/ObjectsFactory.h"

namespace Checkpoint::Lobby {

namespace {
bool IsIn(std::span<const ObjectsType> list, ObjectsType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}
}  // namespace

void StoreListItem::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "background", background);
    Engine::Field(visitor, "icon", icon);
    Engine::Field(visitor, "priceText", priceText);
    Engine::Field(visitor, "choosedIcon", choosedIcon);
    Engine::Field(visitor, "notBougthColor", notBougthColor);
    Engine::Field(visitor, "bougthColor", bougthColor);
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

void StoreListItem::OnDestroy() {
    _userData.onChanged.Remove(this, &StoreListItem::UserDataOnChanged);
}

void StoreListItem::Initialize(const StoreItem& item) {
    _item = item;
    _initialized = true;
    if (Engine::Image* image = icon.Get()) {
        BaseModule::Tools::ResourceManager* sprites = _resourceManager.Get();
        image->sprite = sprites ? sprites->GetSprite(ObjectsTypeName(item.type)) : nullptr;
        FitIcon();
    }
    if (Engine::Text* price = priceText.Get())
        price->text = Engine::Format("{0}", item.price);
    UpdateItem();
    UpdateChoosing();
}

void StoreListItem::FitIcon() {
    Engine::Image* image = icon.Get();
    Engine::RectLayout* box = image ? image->Owner().GetComponent<Engine::RectLayout>() : nullptr;
    if (!box || !image->sprite)
        return;
    if (_iconBox.x <= 0 || _iconBox.y <= 0)
        _iconBox = box->sizeDelta;
    Engine::Rect size = image->sprite->TextureRect();
    if (size.width <= 0 || size.height <= 0)
        return;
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
}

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
    if (IsPurchased()) {
        Choose();
        return;
    }
    if (_userData.Coins() < _item.price) {
        Engine::Log::Warning("Not enough money");
        return;
    }
    // Paying, owning and choosing are one save: a kill never keeps the coins without the item.
    Storage::Transaction([this] {
        _userData.SetCoins(SaturatingAdd(_userData.Coins(), -static_cast<int64_t>(_item.price)));
        _userData.PurchaseItem(_item.type);
        Choose();
    });
}

void StoreListItem::Choose() {
    ObjectsType type = _item.type;
    if (IsIn(ObjectsFactory::Detectors, type))
        _userData.SetDetector(type);
    else if (IsIn(ObjectsFactory::Desktops, type))
        _userData.SetDesktop(type);
    else if (IsIn(ObjectsFactory::Uniforms, type))
        _userData.SetOfficerUniform(type);
    else if (IsIn(ObjectsFactory::Hats, type))
        _userData.SetOfficerHat(type);
    else if (IsIn(ObjectsFactory::Glasses, type))
        _userData.SetOfficerAccessories(type);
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
        case UserData::Type::CurrentLevel:
        case UserData::Type::Coins:
            break;
    }
}

}  // namespace Checkpoint::Lobby
