/*
 * Checks how JSON text becomes C++ fields, and what the error says when it cannot. A type lists
 * its fields in VisitFields(); JsonFieldReader is the visitor that looks up each name in the
 * document, converts the value and throws LoadError with the file and the path of the field.
 * CheckAllKeysUsed() must come after the visit, since a key counts as unknown when no field has
 * asked for it. ParseJson() is the step before, with its own limits on depth and number size. The
 * last part covers references, which a ReferenceResolver turns into objects and templates.
 */
#include "engine/assets/JsonFieldReader.h"

#include <gtest/gtest.h>

#include "support/ErrorOf.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/LoadError.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace {
// The values have gaps on purpose: Pear is 3 but stands second, so a reader that confused a value
// with its position in the name table would be caught.
enum class Fruit : int32_t { Apple = 0, Pear = 3, Plum = 7 };
constexpr Engine::EnumName kFruitNames[] = {{"Apple", 0}, {"Pear", 3}, {"Plum", 7}};
}  // namespace

// The specialisation has to be declared at a scope enclosing Engine, which is why the unnamed
// namespace is closed around it. It must also come before Sample::VisitFields(), the first code
// that visits a Fruit.
template <>
struct Engine::EnumNames<Fruit> {
    static constexpr std::span<const Engine::EnumName> names = kFruitNames;
};

namespace Engine {
namespace {

// A nested object with fields of its own, used both singly and as an array element, to show how
// error paths such as inners[1].cnt are put together.
struct Inner {
    int32_t count = 0;
    std::string name;
    void VisitFields(FieldVisitor& v) {
        Field(v, "count", count);
        Field(v, "name", name);
    }
};

/// One field of every kind a file can set.
struct Sample {
    bool flag = false;
    // The number, the text and the numbers below start with values other than zero or empty, so a
    // test can tell an absent field that was left alone from one that was reset.
    int32_t number = 7;
    float ratio = 0;
    std::string text = "default";
    Vector2 point;
    Vector3 place;
    Color tint;
    Fruit fruit = Fruit::Apple;
    // Starting with two elements also shows that an array in the file replaces the old content.
    // Appending to it would leave the nines in front.
    std::vector<int32_t> numbers{9, 9};
    std::vector<Inner> inners;
    Inner inner;
    // An array of arrays, so that element conversion and error paths have to work at more than one
    // level.
    std::vector<std::vector<int32_t>> grid;

    // The strings are the keys looked up in the file. A field left out here would make its key an
    // unknown field.
    void VisitFields(FieldVisitor& v) {
        Field(v, "flag", flag);
        Field(v, "number", number);
        Field(v, "ratio", ratio);
        Field(v, "text", text);
        Field(v, "point", point);
        Field(v, "place", place);
        Field(v, "tint", tint);
        Field(v, "fruit", fruit);
        Field(v, "numbers", numbers);
        Field(v, "inners", inners);
        Field(v, "inner", inner);
        Field(v, "grid", grid);
    }
};

// Runs the whole sequence on a fresh Sample: parse, visit, then check for unused keys. It calls
// the JSON library's own parser and not ParseJson(), so the cases given to it must be valid JSON
// with numbers that fit a double. Sample holds no references, so no resolver is needed.
Sample Read(const std::string& text) {
    nlohmann::json document = nlohmann::json::parse(text);
    JsonFieldReader reader(document, "sample.json", nullptr);
    Sample sample;
    sample.VisitFields(reader);
    reader.CheckAllKeysUsed();
    return sample;
}

// Fixes the exception type to LoadError, so the tests compare one string. A load that succeeds
// gives "no error".
static std::string ErrorOf(const std::function<void()>& load) {
    return Testing::ErrorOf<LoadError>(load);
}

TEST(JsonFieldReaderTest, FillsEveryKindOfField) {
    struct Case {
        std::string json;
        std::function<void(const Sample&)> check;
    };
    // Each case starts from a new Sample, so a check sees the defaults plus what its own JSON
    // sets. An enum may be given by name or by number: "Pear" is looked up in the table and 7 is
    // Plum.
    const Case cases[] = {
        {R"({})",
         [](const Sample& s) {
             EXPECT_EQ(s.number, 7) << "an absent field keeps its default";
             EXPECT_EQ(s.text, "default");
             EXPECT_EQ(s.numbers, (std::vector<int32_t>{9, 9}));
         }},
        {R"({"flag": true})", [](const Sample& s) { EXPECT_TRUE(s.flag); }},
        {R"({"number": -2147483648})", [](const Sample& s) { EXPECT_EQ(s.number, INT32_MIN); }},
        {R"({"number": 2147483647})", [](const Sample& s) { EXPECT_EQ(s.number, INT32_MAX); }},
        {R"({"ratio": 2})", [](const Sample& s) { EXPECT_FLOAT_EQ(s.ratio, 2.0f); }},
        {R"({"ratio": -0.25})", [](const Sample& s) { EXPECT_FLOAT_EQ(s.ratio, -0.25f); }},
        {R"({"text": "Привет"})", [](const Sample& s) { EXPECT_EQ(s.text, "Привет"); }},
        {R"({"point": [1.5, -2]})",
         [](const Sample& s) {
             EXPECT_FLOAT_EQ(s.point.x, 1.5f);
             EXPECT_FLOAT_EQ(s.point.y, -2.0f);
         }},
        {R"({"place": [1, 2, 3]})",
         [](const Sample& s) {
             EXPECT_FLOAT_EQ(s.place.x, 1.0f);
             EXPECT_FLOAT_EQ(s.place.z, 3.0f);
         }},
        {R"({"place": [4, 5]})",
         [](const Sample& s) {
             EXPECT_FLOAT_EQ(s.place.y, 5.0f);
             // Two numbers are enough for a Vector3, and z is then 0.
             EXPECT_FLOAT_EQ(s.place.z, 0.0f);
         }},
        {R"({"tint": "#FF8000"})",
         [](const Sample& s) {
             EXPECT_FLOAT_EQ(s.tint.r, 1.0f);
             // Hex pairs are divided by 255: 0x80 is 128, so green is 128/255. Without a fourth
             // pair the alpha is 1.
             EXPECT_FLOAT_EQ(s.tint.g, 128 / 255.0f);
             EXPECT_FLOAT_EQ(s.tint.b, 0.0f);
             EXPECT_FLOAT_EQ(s.tint.a, 1.0f);
         }},
        {R"({"tint": "#00ff0080"})",
         [](const Sample& s) {
             // Lower-case hex digits are accepted as well.
             EXPECT_FLOAT_EQ(s.tint.g, 1.0f);
             EXPECT_FLOAT_EQ(s.tint.a, 128 / 255.0f);
         }},
        {R"({"tint": [0.5, 0.25, 1]})",
         [](const Sample& s) {
             EXPECT_FLOAT_EQ(s.tint.r, 0.5f);
             EXPECT_FLOAT_EQ(s.tint.a, 1.0f);
         }},
        {R"({"tint": [0, 0, 0, 0.5]})", [](const Sample& s) { EXPECT_FLOAT_EQ(s.tint.a, 0.5f); }},
        {R"({"fruit": "Pear"})", [](const Sample& s) { EXPECT_EQ(s.fruit, Fruit::Pear); }},
        {R"({"fruit": 7})", [](const Sample& s) { EXPECT_EQ(s.fruit, Fruit::Plum); }},
        {R"({"numbers": []})", [](const Sample& s) { EXPECT_TRUE(s.numbers.empty()); }},
        {R"({"numbers": [3, 1, 2]})",
         [](const Sample& s) {
             EXPECT_EQ(s.numbers, (std::vector<int32_t>{3, 1, 2}));
         }},
        {R"({"inners": [{"count": 1}, {"name": "b"}]})",
         [](const Sample& s) {
             // ASSERT leaves just this lambda, which is enough to keep the indexing below from
             // running on a vector that is too short. The remaining cases still run.
             ASSERT_EQ(s.inners.size(), 2u);
             EXPECT_EQ(s.inners[0].count, 1);
             EXPECT_EQ(s.inners[1].name, "b");
         }},
        {R"({"inner": {"count": 4, "name": "x"}})",
         [](const Sample& s) {
             EXPECT_EQ(s.inner.count, 4);
             EXPECT_EQ(s.inner.name, "x");
         }},
        {R"({"grid": [[1], [], [2, 3]]})",
         [](const Sample& s) {
             EXPECT_EQ(s.grid, (std::vector<std::vector<int32_t>>{{1}, {}, {2, 3}}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(Read(c.json));
    }
}

TEST(JsonFieldReaderTest, AWrongValueIsAnErrorNamingTheFileAndTheField) {
    struct Case {
        std::string json;
        std::string message;
    };
    // Messages are compared whole. Several numbers are picked for what careless narrowing would do
    // to them: 4294967296 is 2^32 and would wrap to 0, which is Apple, and 18446744073709551615
    // would turn into -1 as a signed 64-bit value and pass a range check. The path grows with the
    // nesting, as in grid[1][1], while a document that is not an object has no field to name.
    const Case cases[] = {
        {R"({"flag": 1})", "sample.json: field 'flag': expected true or false, got number"},
        {R"({"flag": "true"})", "sample.json: field 'flag': expected true or false, got string"},
        {R"({"number": 1.5})", "sample.json: field 'number': expected a whole number, got number"},
        {R"({"number": "3"})", "sample.json: field 'number': expected a whole number, got string"},
        {R"({"number": null})", "sample.json: field 'number': expected a whole number, got null"},
        {R"({"number": 2147483648})", "sample.json: field 'number': the number is outside the 32-bit range"},
        {R"({"number": -2147483649})", "sample.json: field 'number': the number is outside the 32-bit range"},
        {R"({"number": 18446744073709551615})",
         "sample.json: field 'number': the number is outside the 32-bit range"},
        {R"({"ratio": "x"})", "sample.json: field 'ratio': expected a number, got string"},
        {R"({"ratio": 1e39})", "sample.json: field 'ratio': the number is outside the float range"},
        {R"({"text": 3})", "sample.json: field 'text': expected a string, got number"},
        {R"({"point": [1]})", "sample.json: field 'point': expected [x, y]"},
        {R"({"point": {"x": 1}})", "sample.json: field 'point': expected [x, y]"},
        {R"({"place": [1, 2, 3, 4]})", "sample.json: field 'place': expected [x, y] or [x, y, z]"},
        {R"({"place": [1, "2"]})", "sample.json: field 'place': expected a number, got string"},
        {R"({"tint": "#12345"})",
         "sample.json: field 'tint': expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12345\""},
        {R"({"tint": "#GG0000"})",
         "sample.json: field 'tint': expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got \"#GG0000\""},
        {R"({"tint": [1, 1]})", "sample.json: field 'tint': expected [r, g, b] or [r, g, b, a]"},
        {R"({"fruit": "Banana"})", "sample.json: field 'fruit': \"Banana\" is not one of its values"},
        {R"({"fruit": true})",
         "sample.json: field 'fruit': expected a value name or a whole number, got boolean"},
        {R"({"fruit": 4294967296})", "sample.json: field 'fruit': the number is outside the 32-bit range"},
        {R"({"numbers": 3})", "sample.json: field 'numbers': expected an array, got number"},
        {R"({"numbers": [1, "2"]})", "sample.json: field 'numbers[1]': expected a whole number, got string"},
        {R"({"inners": [{"count": 1}, {"cnt": 2}]})", "sample.json: field 'inners[1].cnt': unknown field"},
        {R"({"inners": [3]})", "sample.json: field 'inners[0]': expected an object, got number"},
        {R"({"inner": {"name": 5}})", "sample.json: field 'inner.name': expected a string, got number"},
        {R"({"inner": []})", "sample.json: field 'inner': expected an object, got array"},
        {R"({"grid": [[1], [2, "x"]]})",
         "sample.json: field 'grid[1][1]': expected a whole number, got string"},
        {R"({"bogus": 1})", "sample.json: field 'bogus': unknown field"},
        {R"([1, 2])", "sample.json: expected a JSON object, got array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ErrorOf([&] { Read(c.json); }), c.message);
    }
}

TEST(JsonFieldReaderTest, ParseJsonRefusesWhatCannotBeHeldNamingTheFileAndTheField) {
    // Gives depth opening brackets followed by as many closing ones, so nested(2) is [[]].
    auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    struct Case {
        std::string text;
        std::string message;
    };
    // The object around nested(kMaxJsonDepth) counts as a level too and brings it to one over the
    // limit. A number too large for a double is reported with the path to it, through arrays and
    // objects alike. A key of 200 characters is cut to its first 80 in the message.
    const Case cases[] = {
        {nested(20000), "sample.json: nested deeper than 256 levels"},
        {nested(kMaxJsonDepth + 1), "sample.json: nested deeper than 256 levels"},
        {R"({"a": )" + nested(kMaxJsonDepth) + "}", "sample.json: nested deeper than 256 levels"},
        {R"({"ratio": 1e400})",
         "sample.json: field 'ratio': [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {R"({"planes": [{"min": 1}, {"max": 2, "min": -1e400}]})",
         "sample.json: field 'planes[1].min': [json.exception.out_of_range.406] number overflow parsing "
         "'-1e400'"},
        {R"({"grid": [[1], [2, 1e999]]})",
         "sample.json: field 'grid[1][1]': [json.exception.out_of_range.406] number overflow parsing "
         "'1e999'"},
        {R"({")" + std::string(200, 'k') + R"(": 1e400})",
         "sample.json: field '" + std::string(80, 'k') +
             "': [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        // The deepest case is 40000 characters long, so the trace shows just its beginning.
        SCOPED_TRACE(c.text.substr(0, 60));
        EXPECT_EQ(ErrorOf([&] { ParseJson(c.text, "sample.json"); }), c.message);
    }
    // Exactly the allowed depth passes; one level more was refused above.
    EXPECT_EQ(ErrorOf([&] { ParseJson(nested(kMaxJsonDepth), "sample.json"); }), "no error");
    // Brackets inside strings do not nest; an escaped quote does not end its string, and a quote after
    // an escaped backslash does.
    const std::string inStrings = R"({"a": ")" + nested(300) + R"(\"{{{", "b": [")" + nested(300) + R"("]})";
    EXPECT_EQ(ErrorOf([&] { ParseJson(inStrings, "sample.json"); }), "no error");
    // One string holds a single backslash, the other a single quote, and both end at their last
    // quote. The brackets after them therefore count, and with the outer array they are one level
    // too deep. A scan that missed the end of the string would take them for text and let them
    // through.
    for (const std::string quoted : {R"("\\")", R"("\"")"}) {
        SCOPED_TRACE(quoted);
        EXPECT_EQ(
            ErrorOf([&] { ParseJson("[" + quoted + ", " + nested(kMaxJsonDepth) + "]", "sample.json"); }),
            "sample.json: nested deeper than 256 levels");
    }
    // The doubled comma stands before the 300 levels, so it must be reported although the text is
    // also too deep.
    std::string early = ErrorOf([&] { ParseJson(R"({"a": 1,, "b": )" + nested(300) + "}", "sample.json"); });
    EXPECT_NE(early.find("[json.exception.parse_error.101]"), std::string::npos)
        << "a syntax error before the deep part is what the message tells: " << early;
    std::string syntax =
        ErrorOf([&] { ParseJson(R"({"inners": [{"count": 1}, {"count": ]}]})", "sample.json"); });
    // A result of 0 from rfind at position 0 means that the message starts with this text. What
    // follows is the JSON library's own wording and is left out of the comparison.
    EXPECT_EQ(syntax.rfind("sample.json: field 'inners[1].count': [json.exception.parse_error.101]", 0), 0u)
        << syntax;
}

TEST(JsonFieldReaderTest, NumbersBeyondAFloatAreRefusedNamingTheField) {
    // These numbers fit a double, so parsing succeeds and it is the conversion to float that must
    // refuse them. The largest float is about 3.403e38, which puts -3.5e38 just outside. The
    // components of vectors and colours are held to the same range as a plain float, and the error
    // names the field without an index.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"point": [1e39, -1e39]})", "sample.json: field 'point': the number is outside the float range"},
        {R"({"place": [0, 0, -3.5e38]})",
         "sample.json: field 'place': the number is outside the float range"},
        {R"({"tint": [1, 1, 1e300]})", "sample.json: field 'tint': the number is outside the float range"},
        {R"({"ratio": -1e39})", "sample.json: field 'ratio': the number is outside the float range"},
    };
    // Not a structured binding: clang 14 (the browser build's) cannot capture one in a lambda.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(ErrorOf([&] { Read(c.first); }), c.second);
    }
    EXPECT_FLOAT_EQ(Read(R"({"ratio": 3.4e38})").ratio, 3.4e38f) << "the largest floats still fit";
}

TEST(JsonFieldReaderTest, IgnoredKeysAreNotUnknownFields) {
    nlohmann::json document = nlohmann::json::parse(R"({"type": "Sample", "number": 3})");
    // Sample has no field called type, so without this list CheckAllKeysUsed() would report it.
    // The list is for keys that somebody other than the visited object reads.
    JsonFieldReader reader(document, "sample.json", nullptr, {"type"});
    Sample sample;
    sample.VisitFields(reader);

    EXPECT_NO_THROW(reader.CheckAllKeysUsed());
    EXPECT_EQ(sample.number, 3);
}

// A component without state. It gives references a type to look for on an object.
class Marker : public Component {
    ENGINE_COMPONENT(Marker)
};

// The same kind of path gives different targets by declared type: object takes the GameObject
// itself, and marker takes the Marker on it. The prefab names a template and is not followed until
// Get() is called.
struct Links {
    Ref<GameObject> object;
    Ref<Marker> marker;
    TemplateRef<Marker> prefab;
    void VisitFields(FieldVisitor& v) {
        Field(v, "object", object);
        Field(v, "marker", marker);
        Field(v, "prefab", prefab);
    }
};

/// A template already built, counting how often a field asked for it.
class BuiltTemplate final : public TemplateSource {
public:
    // Keeps a reference and does not own the root, so the object must outlive this source.
    explicit BuiltTemplate(GameObject& root) : _root(root) {}
    // The caller's pick function chooses what it wants from the root, such as the object or one of
    // its components. The second argument is not needed here and stays unnamed.
    Object* Target(Object* (*pick)(GameObject& root), std::string_view) override {
        ++reads;
        return pick(_root);
    }
    // Public so that a test can tell when the template was first asked for and that it was not
    // asked again.
    int reads = 0;

private:
    GameObject& _root;
};

/// Paths and templates by name, as a file being loaded would see them.
class MapResolver final : public ReferenceResolver {
public:
    // An unknown path is answered with nullptr, and the reader turns that into its own "no object
    // at path" error.
    GameObject* FindObject(std::string_view path) override {
        auto it = objects.find(std::string(path));
        return it == objects.end() ? nullptr : it->second;
    }
    // Unlike FindObject(), this throws when the name is unknown, as loading a missing template
    // file would. The reader is expected to catch the error and repeat its text after the name of
    // the field.
    std::shared_ptr<TemplateSource> FindTemplate(std::string_view name) override {
        auto it = templates.find(std::string(name));
        if (it == templates.end())
            throw LoadError("templates/" + std::string(name) + ".json: no such file");
        return it->second;
    }
    std::map<std::string, GameObject*> objects;
    // Holds the concrete type and not TemplateSource, so that tests can get at the reads counter.
    std::map<std::string, std::shared_ptr<BuiltTemplate>> templates;
};

class JsonFieldReaderReferenceTest : public testing::Test {
protected:
    // The object Plain gets no Marker, which makes it a path that exists but does not fit a Marker
    // reference.
    JsonFieldReaderReferenceTest() {
        _marked.AddComponent<Marker>();
        _prefab.AddComponent<Marker>();
        _resolver.objects = {{"Plain", &_plain}, {"Marked", &_marked}};
        _resolver.templates = {{"Prefab", std::make_shared<BuiltTemplate>(_prefab)}};
    }

    // Hides the free Read() above and differs from it: it fills Links, takes a resolver that may
    // be null and does not check for unused keys. The document and the reader are gone once it
    // returns, so a template reference followed later must hold on to what it needs.
    Links Read(const std::string& text, ReferenceResolver* resolver) {
        nlohmann::json document = nlohmann::json::parse(text);
        JsonFieldReader reader(document, "scene.json: object 'Holder'", resolver);
        Links links;
        // Set beforehand so that the null test proves something: a reader that skipped null would
        // leave this Marker in place.
        links.marker = _marked.GetComponent<Marker>();
        links.VisitFields(reader);
        return links;
    }

    GameObject _plain{"Plain"};
    GameObject _marked{"Marked"};
    GameObject _prefab{"Prefab"};
    // Declared after the objects it points to, so it is destroyed before them.
    MapResolver _resolver;
};

TEST_F(JsonFieldReaderReferenceTest, AReferenceIsTheObjectOrTheComponentItsTypeDeclares) {
    Links links = Read(R"({"object": "Marked", "marker": "Marked", "prefab": "Prefab"})", &_resolver);

    EXPECT_EQ(links.object.Get(), &_marked);
    EXPECT_EQ(links.marker.Get(), _marked.GetComponent<Marker>());
    // This check has to stand before the first Get(), which is what triggers the read. The two
    // calls after it must then add up to a single read.
    EXPECT_EQ(_resolver.templates["Prefab"]->reads, 0) << "a template is not read while the file loads";
    EXPECT_EQ(links.prefab.Get(), _prefab.GetComponent<Marker>());
    EXPECT_EQ(links.prefab.Get(), _prefab.GetComponent<Marker>());
    EXPECT_EQ(_resolver.templates["Prefab"]->reads, 1) << "the first read is kept";
}

TEST_F(JsonFieldReaderReferenceTest, NullClearsAReference) {
    EXPECT_EQ(Read(R"({"marker": null})", &_resolver).marker.Get(), nullptr);
}

TEST_F(JsonFieldReaderReferenceTest, AReferenceThatFindsNothingFitIsAnErrorNamingTheField) {
    struct Case {
        std::string json;
        std::string message;
    };
    // The cases cover a path that leads nowhere, an object without the wanted component, values of
    // the wrong JSON type, and a template whose own load error is carried inside the field's
    // error.
    const Case cases[] = {
        {R"({"object": "Nowhere"})",
         "scene.json: object 'Holder': field 'object': no object at path 'Nowhere'"},
        {R"({"marker": "Plain"})",
         "scene.json: object 'Holder': field 'marker': object 'Plain' has no Marker"},
        {R"({"marker": 3})", "scene.json: object 'Holder': field 'marker': expected a path, got number"},
        {R"({"prefab": ["Prefab"]})",
         "scene.json: object 'Holder': field 'prefab': expected a template name, got array"},
        {R"({"prefab": "Gone"})",
         "scene.json: object 'Holder': field 'prefab': template 'Gone' cannot be loaded: "
         "templates/Gone.json: no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ErrorOf([&] { Read(c.json, &_resolver); }), c.message);
    }
}

TEST_F(JsonFieldReaderReferenceTest, WithoutAResolverAReferenceIsAnError) {
    // The path Plain would be valid with the fixture's resolver, so the missing resolver is the
    // one thing wrong here. It must give an error that names the field, not a null reference.
    EXPECT_EQ(ErrorOf([&] { Read(R"({"object": "Plain"})", nullptr); }),
              "scene.json: object 'Holder': field 'object': references cannot be used here");
}

}  // namespace
}  // namespace Engine
