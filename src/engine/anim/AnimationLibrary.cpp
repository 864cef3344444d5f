/*
 * Turns JSON state machine and clip files into shared, read-only definitions. Each parse makes two
 * passes: a field visitor first fills plain records and confirms that all keys were used, then
 * ParseController or ParseClip checks the values against each other, resolves names to indices and
 * builds the result. Load puts both parsers behind a cache held by the engine context, and a state
 * machine fetches its clips through that same cache. A problem in either pass is thrown before
 * anything is cached, so a half-built definition is never handed out.
 */
#include "engine/anim/AnimationLibrary.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "engine/loop/EngineContext.h"

namespace Engine {

template <>
struct EnumNames<ClipProperty> {
    // These strings are the spellings a clip file may use for "property", so renaming one breaks
    // existing files.
    static constexpr EnumName list[] = {
        {"localPosition", static_cast<int32_t>(ClipProperty::LocalPosition)},
        {"localScale", static_cast<int32_t>(ClipProperty::LocalScale)},
        {"localRotation", static_cast<int32_t>(ClipProperty::LocalRotation)},
        {"color", static_cast<int32_t>(ClipProperty::Color)},
        {"alpha", static_cast<int32_t>(ClipProperty::Alpha)},
        {"active", static_cast<int32_t>(ClipProperty::Active)},
    };
    static constexpr std::span<const EnumName> names{list};
};
static_assert(CoversEveryEnumerator<ClipProperty>(EnumNames<ClipProperty>::list),
              "the clip properties table must cover each ClipProperty in value order");

namespace {

using nlohmann::json;

// Joins the parts into one message, such as "walk.json: field 'tracks[0].keys': a track needs at
// least one key". It always throws, so callers may use the checked value right after the call.
[[noreturn]] void Fail(const std::string& file, const std::string& label, const std::string& problem) {
    throw LoadError(file + ": " + label + ": " + problem);
}

std::string Label(const std::string& path) {
    return "field '" + path + "'";
}

// Calls nest to build deeper paths: Indexed(Indexed("states", 1) + ".behaviours", 0) gives
// "states[1].behaviours[0]".
std::string Indexed(const std::string& array, size_t index) {
    return array + "[" + std::to_string(index) + "]";
}

// [SECTION] State machine files

struct TransitionRecord {
    // State names stay as text here because transitions can only be turned into indices once all
    // states are known.
    std::string from;
    bool anyState = false;
    std::string to;
    std::string trigger;
    bool exitTime = false;

    void VisitFields(FieldVisitor& v) {
        Field(v, "from", from);
        Field(v, "anyState", anyState);
        Field(v, "to", to);
        Field(v, "trigger", trigger);
        Field(v, "exitTime", exitTime);
    }
};

// Has no VisitFields of its own: ControllerFile::VisitState reads it, since an unknown behaviour
// type must be reported with the file's name.
struct StateRecord {
    std::string name;
    float length = 0;
    bool loop = false;
    std::string clip;
    // Only the type names are kept. ParseController takes the remaining fields from the JSON node
    // at the same index, so this order must match the file's.
    std::vector<std::string> behaviourTypes;
};

/// The whole file. Behaviours are visited at their own record's level, after their "type", so their
/// fields get the same checks and messages as any other field.
struct ControllerFile {
    // Used for error messages only; it is set by ParseController and not visited as a field.
    std::string file;
    std::string defaultState;
    std::vector<StateRecord> states;
    std::vector<TransitionRecord> transitions;

    void VisitFields(FieldVisitor& v) {
        Field(v, "defaultState", defaultState);
        size_t count = 0;
        // The count goes in as 0 and comes back as the number of elements in the file, so the
        // vector can only be sized after this call.
        v.BeginArray("states", count);
        states.resize(count);
        for (size_t i = 0; i < count; ++i) {
            v.BeginRecord({});
            VisitState(v, i);
            v.EndRecord();
        }
        v.EndArray();
        Field(v, "transitions", transitions);
    }

    void VisitState(FieldVisitor& v, size_t index) {
        StateRecord& state = states[index];
        Field(v, "name", state.name);
        Field(v, "length", state.length);
        Field(v, "loop", state.loop);
        Field(v, "clip", state.clip);
        size_t count = 0;
        v.BeginArray("behaviours", count);
        state.behaviourTypes.resize(count);
        for (size_t i = 0; i < count; ++i) {
            v.BeginRecord({});
            std::string& type = state.behaviourTypes[i];
            Field(v, "type", type);
            // A throwaway instance. Visiting its fields checks the designer's values while the
            // file loads and marks their keys as used, so that CheckAllKeysUsed accepts them. The
            // type has to be read first because it decides which fields exist.
            std::unique_ptr<StateBehaviour> probe = StateBehaviourRegistry::Current().Create(type);
            if (!probe)
                Fail(file, Label(Indexed(Indexed("states", index) + ".behaviours", i) + ".type"),
                     type.empty() ? "a state behaviour needs a \"type\""
                                  : "unknown state behaviour type '" + type + "'");
            probe->VisitFields(v);
            v.EndRecord();
        }
        v.EndArray();
    }
};

// Packs everything a later instance needs into the returned function. The type, JSON fields and
// context are captured by value because the parsed document is gone by the time a controller calls
// it.
AnimationControllerDefinition::Behaviour MakeBehaviour(const std::string& type, const json& fields,
                                                       const std::string& context) {
    // The file was checked while loading; each controller re-reads the fields into its own instance.
    return {type, [type, fields, context] {
                // The registry is the one current when the instance is made, not when the file was
                // loaded, so the type is looked up and checked a second time.
                std::unique_ptr<StateBehaviour> behaviour = StateBehaviourRegistry::Current().Create(type);
                if (!behaviour)
                    throw LoadError(context + ": unknown state behaviour type '" + type + "'");
                // The "type" key is named here because it was read outside the behaviour's own
                // VisitFields. Unused keys need no second check, as ParseController has already
                // run it over the whole document.
                JsonFieldReader reader(fields, context, nullptr, {"type"});
                behaviour->VisitFields(reader);
                return behaviour;
            }};
}

// Builds the states first, then the default state and the transitions, because StateIndex searches
// the states already added to the definition.
std::shared_ptr<const AnimationControllerDefinition> ParseController(const std::string& text,
                                                                     const std::string& file,
                                                                     std::string_view name) {
    json document = ParseJson(text, file);
    ControllerFile parsed{file, {}, {}, {}};
    JsonFieldReader reader(document, file, nullptr);
    parsed.VisitFields(reader);
    reader.CheckAllKeysUsed();

    auto definition = std::make_shared<AnimationControllerDefinition>();
    definition->name = std::string(name);
    // The default state index starts at 0, which would point at nothing in an empty list.
    if (parsed.states.empty())
        Fail(file, Label("states"), "a state machine needs at least one state");
    std::set<std::string> names;
    for (size_t i = 0; i < parsed.states.size(); ++i) {
        const StateRecord& record = parsed.states[i];
        // The raw node tells an omitted "length" from a written 0, which the record cannot, and it
        // supplies the behaviours' fields.
        const json& node = document["states"][i];
        std::string label = Indexed("states", i);
        if (record.name.empty())
            Fail(file, Label(label + ".name"), "a state needs a name");
        // StateIndex returns the first match, so a second state of the same name could never be
        // reached by a transition.
        if (!names.insert(record.name).second)
            Fail(file, Label(label + ".name"), "another state is already named '" + record.name + "'");

        AnimationControllerDefinition::State state;
        state.name = record.name;
        state.loop = record.loop;
        if (!record.clip.empty()) {
            try {
                // Loading the clip now makes a missing or broken clip fail the state machine's
                // load instead of its first use. The rethrown message puts the state's field in
                // front of the clip's own message.
                state.clip = AnimationLibrary::LoadClip(record.clip);
            } catch (const LoadError& error) {
                Fail(file, Label(label + ".clip"), error.what());
            }
        }
        // A written length wins even when it is 0. With a 2 second clip, "length": 0 gives 0 and
        // leaving it out gives 2; without a clip either, the length stays 0 and the state has
        // ended as soon as it is entered.
        if (node.contains("length")) {
            if (record.length < 0)
                Fail(file, Label(label + ".length"), "a length cannot be negative");
            state.length = record.length;
        } else if (state.clip) {
            state.length = state.clip->length;
        }
        // Counting cycles divides by the length, so a looping state cannot have a length of 0.
        if (state.loop && state.length <= 0)
            Fail(file, Label(label + ".length"), "a looping state needs a length above 0");
        for (size_t b = 0; b < record.behaviourTypes.size(); ++b) {
            std::string context = file + ": " + Label(Indexed(label + ".behaviours", b));
            state.behaviours.push_back(
                MakeBehaviour(record.behaviourTypes[b], node["behaviours"][b], context));
        }
        definition->states.push_back(std::move(state));
    }

    // When omitted, the index keeps its initial 0, the first state in the file.
    if (!parsed.defaultState.empty()) {
        definition->defaultState = definition->StateIndex(parsed.defaultState);
        if (definition->defaultState < 0)
            Fail(file, Label("defaultState"), "no state is named '" + parsed.defaultState + "'");
    }

    for (size_t i = 0; i < parsed.transitions.size(); ++i) {
        const TransitionRecord& record = parsed.transitions[i];
        std::string label = Indexed("transitions", i);
        AnimationControllerDefinition::Transition transition;
        // True when both or neither are given. With only "from" the test is false == true and
        // passes; with both it is true == true and fails.
        if (record.anyState == !record.from.empty())
            Fail(file, Label(label), "a transition needs either \"from\" or \"anyState\": true");
        // An any-state transition keeps the initial kAnyState. That is -1, the same value
        // StateIndex returns for an unknown name, so without the check below a misspelt "from"
        // would silently become a transition from any state.
        if (!record.anyState) {
            transition.from = definition->StateIndex(record.from);
            if (transition.from < 0)
                Fail(file, Label(label + ".from"), "no state is named '" + record.from + "'");
        }
        transition.to = definition->StateIndex(record.to);
        if (transition.to < 0)
            Fail(file, Label(label + ".to"), "no state is named '" + record.to + "'");
        // With neither condition the transition would hold in every phase.
        if (record.trigger.empty() && !record.exitTime)
            Fail(file, Label(label), "a transition needs a \"trigger\", \"exitTime\": true, or both");
        transition.trigger = record.trigger;
        transition.exitTime = record.exitTime;
        definition->transitions.push_back(std::move(transition));
    }
    return definition;
}

// [SECTION] Clip files

struct TrackRecord {
    std::string path = ".";
    // The initial value only fills the record; ParseClip rejects a track whose file entry names no
    // property.
    ClipProperty property = ClipProperty::LocalPosition;
    std::vector<AnimationClip::Key> keys;
};

// Stores each kind of value in the same four floats. A rotation of [0, 0, 90] becomes {0, 0, 90,
// 0}, and alpha sets just the first float, the one Tint reads for it.
void VisitValue(FieldVisitor& v, ClipProperty property, AnimationClip::Value& value) {
    switch (property) {
        case ClipProperty::LocalPosition:
        case ClipProperty::LocalScale:
        case ClipProperty::LocalRotation: {
            Vector3 vector;
            Field(v, "value", vector);
            value = {vector.x, vector.y, vector.z, 0};
            break;
        }
        case ClipProperty::Color: {
            Color color;
            Field(v, "value", color);
            value = {color.r, color.g, color.b, color.a};
            break;
        }
        case ClipProperty::Alpha:
            Field(v, "value", value[0]);
            break;
        case ClipProperty::Active: {
            bool active = false;
            Field(v, "value", active);
            // Stored as 1 or 0; ClipBinding::Apply turns it back into a flag by comparing with
            // 0.5.
            value = {active ? 1.0f : 0.0f, 0, 0, 0};
            break;
        }
    }
}

/// A key's value is read by the type its track's property gives, so the property comes first.
struct ClipFile {
    float length = 0;
    bool loop = false;
    std::vector<TrackRecord> tracks;

    void VisitFields(FieldVisitor& v) {
        Field(v, "length", length);
        Field(v, "loop", loop);
        size_t count = 0;
        v.BeginArray("tracks", count);
        tracks.resize(count);
        for (TrackRecord& track : tracks) {
            v.BeginRecord({});
            Field(v, "path", track.path);
            Field(v, "property", track.property);
            size_t keyCount = 0;
            v.BeginArray("keys", keyCount);
            track.keys.resize(keyCount);
            for (AnimationClip::Key& key : track.keys) {
                v.BeginRecord({});
                Field(v, "time", key.time);
                VisitValue(v, track.property, key.value);
                v.EndRecord();
            }
            v.EndArray();
            v.EndRecord();
        }
        v.EndArray();
    }
};

// Checks required keys on the raw JSON, since the records hold initial values that look the same
// as written ones.
std::shared_ptr<const AnimationClip> ParseClip(const std::string& text, const std::string& file,
                                               std::string_view name) {
    json document = ParseJson(text, file);
    ClipFile parsed;
    JsonFieldReader reader(document, file, nullptr);
    parsed.VisitFields(reader);
    reader.CheckAllKeysUsed();

    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::string(name);
    clip->loop = parsed.loop;
    // The latest key over all tracks: tracks ending at 0.5 and 1.2 give a clip without a "length"
    // 1.2 seconds.
    float lastKey = 0;
    for (size_t i = 0; i < parsed.tracks.size(); ++i) {
        TrackRecord& record = parsed.tracks[i];
        const json& node = document["tracks"][i];
        std::string label = Indexed("tracks", i);
        if (!node.contains("property"))
            Fail(file, Label(label + ".property"), "a track needs a property");
        if (record.keys.empty())
            Fail(file, Label(label + ".keys"), "a track needs at least one key");
        for (size_t k = 0; k < record.keys.size(); ++k) {
            const json& keyNode = node["keys"][k];
            std::string keyLabel = Indexed(label + ".keys", k);
            for (const char* required : {"time", "value"})
                if (!keyNode.contains(required))
                    Fail(file, Label(keyLabel + "." + required), "a key needs a time and a value");
            float time = record.keys[k].time;
            if (time < 0)
                Fail(file, Label(keyLabel + ".time"), "a key's time cannot be negative");
            // Only a step backwards is refused: times 0, 0.5, 0.5 pass, while 0, 0.5, 0.4 fail.
            if (k > 0 && time < record.keys[k - 1].time)
                Fail(file, Label(keyLabel + ".time"), "keys must be in time order");
            lastKey = std::max(lastKey, time);
        }
        // The keys are moved out of the record, so nothing after this may read record.keys.
        clip->tracks.push_back(
            {record.path.empty() ? "." : record.path, record.property, std::move(record.keys)});
    }
    // A written length may be shorter than the last key. Apply clamps the time to the length, so
    // playback then stops before the later keys.
    if (document.contains("length")) {
        if (parsed.length < 0)
            Fail(file, Label("length"), "a length cannot be negative");
        clip->length = parsed.length;
    } else {
        clip->length = lastKey;
    }
    if (clip->loop && clip->length <= 0)
        Fail(file, Label("length"), "a looping clip needs a length above 0");
    return clip;
}

// [SECTION] Cache

template <class T>
struct Cached {
    // Write time and size together stand for the version of the file that was parsed; a difference
    // in either causes a new read.
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    std::shared_ptr<const T> value;
};

/// The files read so far in this run.
struct AnimationFiles {
    std::map<std::string, Cached<AnimationControllerDefinition>> controllers;
    std::map<std::string, Cached<AnimationClip>> clips;
};

// The cache belongs to the current engine context, so another context starts with its own empty
// one.
AnimationFiles& Files() {
    return EngineContext::Current().Systems().Get<AnimationFiles>();
}

// Returns the cached value while the file is unchanged, otherwise parses it again. A missing file
// is never answered from the cache: it goes on to ReadFile even if an earlier version was loaded.
template <class T, class Parse>
std::shared_ptr<const T> Load(std::map<std::string, Cached<T>>& cache, const std::string& relative,
                              std::string_view name, Parse parse) {
    const Resources& resources = Resources::Current();
    // Checks that the name stays inside the folder before anything else reads the path.
    bool exists = resources.Exists(relative);
    std::filesystem::path path = resources.Root() / relative;
    // Different spellings of one path, such as "a/../b.json" and "b.json", share an entry.
    std::string key = path.lexically_normal().string();
    std::error_code error;
    auto written = exists ? std::filesystem::last_write_time(path, error) : std::filesystem::file_time_type{};
    uintmax_t size = exists ? std::filesystem::file_size(path, error) : 0;
    auto found = cache.find(key);
    if (exists && !error && found != cache.end() && found->second.written == written &&
        found->second.size == size)
        return found->second.value;
    // If parsing throws, the cache is left as it was, and the next load of the changed file tries
    // again.
    std::shared_ptr<const T> value = parse(resources.ReadFile(relative), path.string(), name);
    // The write time and size were taken before the read, so a file saved in between is stored
    // under its old stamp and read again next time. Users of a replaced value keep it through
    // their own pointers.
    if (!error)
        cache[key] = Cached<T>{written, size, value};
    return value;
}

}  // namespace

std::shared_ptr<const AnimationControllerDefinition> AnimationLibrary::LoadController(std::string_view name) {
    return Load(Files().controllers, "animations/" + std::string(name) + ".json", name, ParseController);
}

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(std::string_view name) {
    return Load(Files().clips, "animations/clips/" + std::string(name) + ".json", name, ParseClip);
}

// Drops only the cache's references; definitions and clips still held by controllers live on.
void AnimationLibrary::ClearCache() {
    Files() = AnimationFiles{};
}

}  // namespace Engine
