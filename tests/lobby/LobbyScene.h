#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/StoreConfig.h"
#include "data/PreferenceKeys.h"
#include "data/UserData.h"
#include "engine/assets/Resources.h"
#include "engine/input/InputEvent.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectLayout.h"
#include "game-support/HeadlessGame.h"
#include "lobby/StoreListItem.h"

namespace Checkpoint::Lobby {

/// The real game started in the lobby, with a profile made before start-up (so badges, built when
/// the lobby is created, see its coins), and taps pushed through the input queue like a finger.
class LobbyScene : public testing::Test {
protected:
    static constexpr const char* kLobby = "WindowsManager/Lobby";

    /// Starts the game; `coins` and `owned` (beyond the defaults) are stored first.
    void Start(int32_t coins = 0, const std::vector<ObjectsType>& owned = {},
               const std::filesystem::path& resources = CHECKPOINT_SOURCE_DIR "/resources") {
        _store.SetInt(PreferenceKeys::Coins, coins);
        if (!owned.empty()) {
            std::string list = "4 0 8 22 17";
            for (ObjectsType type : owned)
                list += " " + std::to_string(static_cast<int32_t>(type));
            _store.SetString(PreferenceKeys::PurchasedItems, list);
        }
        _game = std::make_unique<Testing::HeadlessGame>(resources, &_store);
        _game->Frames(2);
    }

    Engine::GameObject* Find(const std::string& path) const { return Engine::Scene::Current()->Find(path); }
    Engine::GameObject& Lobby(const std::string& path) const {
        Engine::GameObject* object = Find(std::string(kLobby) + "/" + path);
        if (!object)
            throw std::runtime_error("no lobby object at " + path);
        return *object;
    }

    /// A press and a release at the centre of the object, a frame each, then one more frame.
    void Tap(Engine::GameObject& object) {
        Engine::Vector2 centre = Engine::RectLayout::ScreenRectOf(object).Center();
        using Type = Engine::InputEvent::Type;
        _game->Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerDown, centre));
        _game->Frame();
        _game->Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerUp, centre));
        _game->Frame();
        _game->Frame();
    }
    void Tap(const std::string& lobbyPath) { Tap(Lobby(lobbyPath)); }

    /// The live entries of a list container, in order (those on their way out left aside).
    std::vector<StoreListItem*> Entries(const std::string& containerPath) const {
        std::vector<StoreListItem*> entries;
        Engine::GameObject& container = Lobby(containerPath);
        for (size_t i = 0; i < container.ChildCount(); ++i) {
            Engine::GameObject* child = container.Child(i);
            if (!child->IsDestroyPending())
                if (auto* entry = child->GetComponent<StoreListItem>())
                    entries.push_back(entry);
        }
        return entries;
    }
    StoreListItem& Entry(const std::string& containerPath, ObjectsType type) const {
        for (StoreListItem* entry : Entries(containerPath))
            if (entry->Item().type == type)
                return *entry;
        throw std::runtime_error("no entry for " + ObjectsTypeName(type) + " in " + containerPath);
    }
    static std::vector<ObjectsType> TypesOf(const std::vector<StoreListItem*>& entries) {
        std::vector<ObjectsType> types;
        for (const StoreListItem* entry : entries)
            types.push_back(entry->Item().type);
        return types;
    }
    /// The name of the one live look under a holder ("" when it holds none, "+" when more).
    static std::string LookUnder(const Engine::GameObject& holder) {
        std::string found;
        int count = 0;
        for (size_t i = 0; i < holder.ChildCount(); ++i)
            if (!holder.Child(i)->IsDestroyPending()) {
                found = holder.Child(i)->Name();
                ++count;
            }
        return count > 1 ? "+" : found;
    }
    /// Whether a part of an entry is switched on (its pop-up may be hidden).
    static bool Shows(const Engine::GameObject* part) { return part && part->ActiveSelf(); }

    /// Listens to the profile for this test only (the profile outlives every test).
    void Listen(std::function<void(UserData::Type)> listener) {
        _listeners.push_back(Profile().onChanged.Add(std::move(listener)));
    }
    void TearDown() override {
        for (auto id : _listeners)
            Profile().onChanged.Remove(id);
    }

    int32_t Price(ObjectsType type) const { return _prices.GetStoreItem(type).price; }
    /// The slot's kinds as the shipped store lists them, its default first.
    std::vector<ObjectsType> KindsOf(LookSlot slot) const {
        std::vector<ObjectsType> kinds;
        for (const StoreItem& item : _prices.Items(slot))
            kinds.push_back(item.type);
        return kinds;
    }
    UserData& Profile() const { return UserData::Instance(); }

    Engine::MemoryPreferenceStore _store;
    std::unique_ptr<Testing::HeadlessGame> _game;
    StoreConfig _prices = StoreConfig::Load(Engine::Resources(CHECKPOINT_SOURCE_DIR "/resources"));
    std::vector<Engine::Event<UserData::Type>::ListenerId> _listeners;
};

}  // namespace Checkpoint::Lobby
