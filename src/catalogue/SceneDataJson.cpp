/*
 * Converts catalogue scenes between JSON and SceneData, and lays JSON out as text for people to
 * edit. Reading goes through Reader, which descends record by record, carries the path of the
 * current value, and throws a ContentError with that path at the first mistake. Writing goes the
 * other way through free functions that build a JSON tree, which FormatCatalogueJson then prints.
 * Both directions must know the same fields: one that is written but missing from the reader's key
 * lists makes the file unreadable.
 */
#include "catalogue/SceneDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "platform/data/SceneFile.h"

namespace app {
namespace {

// A template because documents come in two JSON types, which share the calls used here.
template <class J>
class Reader {
  public:
    explicit Reader(const std::string& file) : file_(file) {}

    SceneData Scene(const J& j) {
        SceneData s;
        // Unknown keys are refused before anything is read. Missing ones are allowed and leave the
        // member at its default.
        Record(j, "",
               {"isFreedom", "sceneName", "sceneDes", "paintItemDatas", "staticItems", "bgm",
                "background", "regions", "goals", "sky"});
        Bool(j, "", "isFreedom", s.isFreedom);
        Bool(j, "", "sky", s.sky);
        Text(j, "", "sceneName", s.sceneName);
        Text(j, "", "sceneDes", s.sceneDes);
        List(j, "", "paintItemDatas", s.paintItemDatas,
             [this](const J& e, const std::string& at) { return Family(e, at); });
        List(j, "", "staticItems", s.staticItems,
             [this](const J& e, const std::string& at) { return Decoration(e, at); });
        Text(j, "", "bgm", s.bgm);
        Sprite(j, "", "background", s.background);
        if (const J* r = Member(j, "regions")) {
            if (!r->is_object()) Fail("regions", "expected a record of named regions {...}");
            for (auto it = r->begin(); it != r->end(); ++it)
                s.regions[it.key()] = Region(*it, Join("regions", it.key()));
        }
        List(j, "", "goals", s.goals,
             [this](const J& e, const std::string& at) { return Goal(e, at); });
        // Runs after both regions and goals are read, so their order in the file does not matter.
        // A goal with an unknown region stops the load here rather than being left impossible to
        // meet.
        for (size_t i = 0; i < s.goals.size(); ++i)
            if (s.goals[i].kind == SceneGoal::Kind::Inside &&
                !s.regions.contains(s.goals[i].region))
                Fail("goals[" + std::to_string(i) + "].region",
                     "no region named \"" + s.goals[i].region + "\"");
        return s;
    }

  private:
    PaintItemData Family(const J& j, const std::string& at) {
        PaintItemData f;
        Record(j, at, {"buttonId", "buttonImage", "paintItemImage", "spriteDatas"});
        Text(j, at, "buttonId", f.buttonId);
        Sprite(j, at, "buttonImage", f.buttonImage);
        List(j, at, "paintItemImage", f.paintItemImage,
             [this](const J& e, const std::string& where) { return SpriteValue(e, where); });
        List(j, at, "spriteDatas", f.spriteDatas,
             [this](const J& e, const std::string& where) { return Variant(e, where); });
        return f;
    }

    SpriteData Variant(const J& j, const std::string& at) {
        SpriteData v;
        Record(j, at, {"spriteId", "sprite", "tag", "isAnimal", "alive"});
        Text(j, at, "spriteId", v.spriteId);
        Sprite(j, at, "sprite", v.sprite);
        Text(j, at, "tag", v.tag);
        Bool(j, at, "isAnimal", v.isAnimal);
        Text(j, at, "alive", v.alive);
        // An empty text means no movement was given and passes.
        if (!v.alive.empty() && v.alive != "drive" && v.alive != "float")
            Fail(Join(at, "alive"), "expected \"drive\" or \"float\"");
        return v;
    }

    StaticSpriteData Decoration(const J& j, const std::string& at) {
        StaticSpriteData d;
        Record(j, at, {"sprite", "position", "tag", "frames", "night"});
        Sprite(j, at, "sprite", d.sprite);
        if (const J* p = Member(j, "position")) {
            const std::string where = Join(at, "position");
            if (!p->is_array() || p->size() < 2 || p->size() > 3)
                Fail(where, "expected a position [x, y, z]");
            // The zeros supply a missing z: [1.5, 2] becomes (1.5, 2, 0).
            float xyz[3] = {0, 0, 0};
            for (size_t i = 0; i < p->size(); ++i)
                xyz[i] = FloatValue((*p)[i], where + "[" + std::to_string(i) + "]");
            d.position = {xyz[0], xyz[1], xyz[2]};
        }
        Text(j, at, "tag", d.tag);
        List(j, at, "frames", d.frames,
             [this](const J& e, const std::string& where) { return SpriteValue(e, where); });
        Sprite(j, at, "night", d.night);
        return d;
    }

    float NumberValue(const J& e, const std::string& where) const {
        if (!e.is_number()) Fail(where, "expected a number");
        return e.template get<float>();
    }

    Vec2 Point(const J& e, const std::string& where) const {
        if (!e.is_array() || e.size() != 2) Fail(where, "expected a point [x, y]");
        return {NumberValue(e[0], where + "[0]"), NumberValue(e[1], where + "[1]")};
    }

    // Reads {"rect": [...]} or a bare list of points. Either way the result is a list of corners;
    // isRect only remembers how it was written.
    RegionShape Shape(const J& e, const std::string& where) const {
        RegionShape shape;
        if (e.is_object()) {
            Record(e, where, {"rect"});
            const J* r = Member(e, "rect");
            const std::string at = Join(where, "rect");
            if (!r || !r->is_array() || r->size() != 4)
                Fail(at, "expected [xMin, yMin, xMax, yMax]");
            float v[4];
            for (size_t i = 0; i < 4; ++i)
                v[i] = NumberValue((*r)[i], at + "[" + std::to_string(i) + "]");
            // Equal values pass, so a rectangle may have no width or height.
            if (v[0] > v[2] || v[1] > v[3]) Fail(at, "the minimum is above the maximum");
            // Corners run from the minimum around to the left top: [0, 1, 4, 3] gives (0,1),
            // (4,1), (4,3), (0,3). The writer relies on corner 0 being the minimum and corner 2
            // the maximum.
            shape.points = {{v[0], v[1]}, {v[2], v[1]}, {v[2], v[3]}, {v[0], v[3]}};
            shape.isRect = true;
            return shape;
        }
        if (!e.is_array() || e.size() < 3)
            Fail(where, "expected a polygon of three points or more");
        for (size_t i = 0; i < e.size(); ++i)
            shape.points.push_back(Point(e[i], where + "[" + std::to_string(i) + "]"));
        return shape;
    }

    // One shape, or a list of shapes: a polygon's first element is a point of two numbers.
    std::vector<RegionShape> Region(const J& e, const std::string& where) const {
        // [[0,0],[4,0],[4,3]] is one polygon, as its first element starts with a number.
        // [[[0,0],...]] and [{"rect": ...}] are lists, even with a single shape in them.
        const bool single = e.is_object() || (e.is_array() && !e.empty() && e[0].is_array() &&
                                              !e[0].empty() && e[0][0].is_number());
        if (single) return {Shape(e, where)};
        if (!e.is_array() || e.empty()) Fail(where, "expected a shape or a list of shapes");
        std::vector<RegionShape> shapes;
        for (size_t i = 0; i < e.size(); ++i)
            shapes.push_back(Shape(e[i], where + "[" + std::to_string(i) + "]"));
        return shapes;
    }

    int Needed(const J& e, const std::string& where, int least) const {
        // The type is tested first, so 2.0 is refused although it is whole. The upper bound of
        // 1000000 keeps the cast, and the + 1 that "moreThan" adds, within int.
        if (!e.is_number_integer() || e.template get<long long>() < least ||
            e.template get<long long>() > 1000000)
            Fail(where, "expected a whole number of " + std::to_string(least) + " or more");
        return static_cast<int>(e.template get<long long>());
    }

    SceneGoal Goal(const J& j, const std::string& at) const {
        SceneGoal g;
        // Tested here already, because the kind is chosen by key before Record gets to run.
        if (!j.is_object()) Fail(at, "expected a record {...}");
        // The first key found decides the kind, and Record then refuses keys of the other kinds: a
        // goal with both "count" and "near" fails on "near" as an unknown field.
        if (Member(j, "count")) {
            Record(j, at, {"count", "moreThan", "atLeast"});
            Text(j, at, "count", g.tag);
            const J* more = Member(j, "moreThan");
            const J* least = Member(j, "atLeast");
            // The two negations are equal when both keys are there or both are missing; exactly
            // one has to be given.
            if (!more == !least) Fail(at, "a count needs one of \"moreThan\" and \"atLeast\"");
            g.writtenAsMoreThan = more != nullptr;
            // Both spellings end as a minimum: "moreThan": 2 is stored as 3. The flag above lets
            // the writer turn it back into 2.
            g.atLeast = more ? Needed(*more, Join(at, "moreThan"), 0) + 1
                             : Needed(*least, Join(at, "atLeast"), 1);
        } else if (const J* pair = Member(j, "near")) {
            Record(j, at, {"near", "within"});
            g.kind = SceneGoal::Kind::Near;
            const std::string where = Join(at, "near");
            if (!pair->is_array() || pair->size() != 2) Fail(where, "expected two tags [a, b]");
            g.tag = TextValue((*pair)[0], where + "[0]");
            g.otherTag = TextValue((*pair)[1], where + "[1]");
            const J* within = Member(j, "within");
            if (!within || !within->is_number() || within->template get<float>() <= 0)
                Fail(Join(at, "within"), "expected a distance above 0");
            g.within = within->template get<float>();
        } else if (Member(j, "inside")) {
            Record(j, at, {"inside", "region", "atLeast"});
            g.kind = SceneGoal::Kind::Inside;
            Text(j, at, "inside", g.tag);
            Text(j, at, "region", g.region);
            if (const J* least = Member(j, "atLeast"))
                g.atLeast = Needed(*least, Join(at, "atLeast"), 1);
        } else {
            Fail(at, "expected a goal: \"count\", \"near\" or \"inside\"");
        }
        // Covers a tag that is missing as well as one that is empty or null, since Text leaves an
        // empty string for each.
        if (g.tag.empty() || (g.kind == SceneGoal::Kind::Near && g.otherTag.empty()))
            Fail(at, "a goal names a tag");
        return g;
    }

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(file_ + ": " + (where.empty() ? std::string("top level") : where) +
                           ": " + what);
    }

    // At the top level the key stands alone; further down "goals[1]" and "region" give
    // "goals[1].region".
    static std::string Join(const std::string& at, std::string_view key) {
        return at.empty() ? std::string(key) : at + "." + std::string(key);
    }

    // Points into the document, so it is valid only as long as that is. A key that is absent gives
    // nullptr, while a key holding null gives a pointer to the null value; Text and SpriteValue
    // treat the two differently.
    static const J* Member(const J& j, const char* key) {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }

    // Refusing unknown keys turns a misspelled field into an error; otherwise it would silently
    // leave the default in place.
    void Record(const J& j, const std::string& at,
                std::initializer_list<std::string_view> keys) const {
        if (!j.is_object()) Fail(at, "expected a record {...}");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (std::string_view k : keys) known = known || it.key() == k;
            if (!known) Fail(Join(at, it.key()), "unknown field");
        }
    }

    // A number past float range would become infinity, which the writer puts out as null.
    float FloatValue(const J& e, const std::string& where) const {
        if (!e.is_number()) Fail(where, "expected a number");
        const double v = e.template get<double>();
        // Written as a negation so that NaN, for which every ordered comparison is false, fails as
        // well. 1e39 is a fine double but is refused here.
        if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
            Fail(where, "number out of range");
        return static_cast<float>(v);
    }

    std::string TextValue(const J& e, const std::string& where) const {
        if (!e.is_string()) Fail(where, "expected a text in quotes");
        return e.template get<std::string>();
    }

    // An absent key leaves `out` alone; an explicit null empties it.
    void Text(const J& j, const std::string& at, const char* key, std::string& out) const {
        if (const J* v = Member(j, key))
            out = v->is_null() ? std::string() : TextValue(*v, Join(at, key));
    }

    SpriteRef SpriteValue(const J& e, const std::string& where) const {
        SpriteRef r;
        // Null stands for no picture and gives a default reference.
        if (e.is_null()) return r;
        // The short form: a plain text is the reference itself.
        if (!e.is_object()) {
            r.ref = TextValue(e, where);
            return r;
        }
        Record(e, where, {"path", "emoji", "name", "pixelsPerUnit", "pivot"});
        Text(e, where, "path", r.ref);
        // Stored in the same field as "path" and read after it, so the emoji wins when a record
        // has both. The writer knows no "emoji" key and puts the prefixed text out instead.
        if (const J* glyph = Member(e, "emoji"))
            r.ref = "emoji:" + TextValue(*glyph, Join(where, "emoji"));
        Text(e, where, "name", r.name);
        if (const J* ppu = Member(e, "pixelsPerUnit")) {
            if (!ppu->is_number() || ppu->template get<double>() <= 0)
                Fail(Join(where, "pixelsPerUnit"), "expected a number above 0");
            r.pixelsPerUnit = FloatValue(*ppu, Join(where, "pixelsPerUnit"));
        }
        if (const J* pivot = Member(e, "pivot")) {
            if (!pivot->is_array() || pivot->size() != 2)
                Fail(Join(where, "pivot"), "expected a pivot [x, y]");
            r.pivot = {FloatValue((*pivot)[0], Join(where, "pivot[0]")),
                       FloatValue((*pivot)[1], Join(where, "pivot[1]"))};
        }
        return r;
    }

    void Sprite(const J& j, const std::string& at, const char* key, SpriteRef& out) const {
        if (const J* v = Member(j, key)) out = SpriteValue(*v, Join(at, key));
    }

    // Unlike a text, a flag may not be null.
    void Bool(const J& j, const std::string& at, const char* key, bool& out) const {
        if (const J* v = Member(j, key)) {
            if (!v->is_boolean()) Fail(Join(at, key), "expected true or false");
            out = v->template get<bool>();
        }
    }

    // `element` reads one entry and is given its path, such as "paintItemDatas[2]", which nested
    // lists extend to "paintItemDatas[2].spriteDatas[0]". An absent key keeps what `out` holds,
    // while an empty list clears it.
    template <class T, class F>
    void List(const J& j, const std::string& at, const char* key, std::vector<T>& out,
              F element) const {
        const J* v = Member(j, key);
        if (!v) return;
        const std::string where = Join(at, key);
        if (!v->is_array()) Fail(where, "expected a list [...]");
        out.clear();
        for (size_t i = 0; i < v->size(); ++i)
            out.push_back(element((*v)[i], where + "[" + std::to_string(i) + "]"));
    }

    // A reference, so the name must outlive the reader; both callers use the reader up within one
    // expression.
    const std::string& file_;
};

// Floats as the shortest text that reads back as the same float, so 1.2f stays "1.2".
OrderedJson Number(float f) {
    // Whole numbers go out without a fraction, 3 and not 3.0. The range is tested first because
    // casting a float too large for long long is undefined.
    if (f > -1e9f && f < 1e9f && f == static_cast<float>(static_cast<long long>(f)))
        return static_cast<long long>(f);
    char buf[32];
    // The shortest digits of the float are read back as a double, which then prints as 1.2.
    // Widening 1.2f directly would print 1.2000000476837158. One byte is held back for the
    // terminator that strtod needs.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

// The short text form when it says everything, else a record of what differs from the defaults.
OrderedJson Picture(const SpriteRef& r) {
    // Plain() decides whether the reference alone is enough. SpriteValue accepts both forms, so
    // either reads back.
    if (r.Plain()) return r.ref;
    OrderedJson j = OrderedJson::object();
    j["path"] = r.ref;
    const SpriteRef defaults;
    if (!r.name.empty()) j["name"] = r.name;
    if (r.pixelsPerUnit != defaults.pixelsPerUnit) j["pixelsPerUnit"] = Number(r.pixelsPerUnit);
    if (r.pivot != defaults.pivot)
        j["pivot"] = OrderedJson::array({Number(r.pivot.x), Number(r.pivot.y)});
    return j;
}

OrderedJson Variant(const SpriteData& v) {
    OrderedJson j = OrderedJson::object();
    j["spriteId"] = v.spriteId;
    j["sprite"] = Picture(v.sprite);
    j["tag"] = v.tag;
    j["isAnimal"] = v.isAnimal;
    // Left out when empty, so variants without movement carry no extra field.
    if (!v.alive.empty()) j["alive"] = v.alive;
    return j;
}

OrderedJson Family(const PaintItemData& f) {
    OrderedJson j = OrderedJson::object();
    j["buttonId"] = f.buttonId;
    j["buttonImage"] = Picture(f.buttonImage);
    // Set before the loop, so that an empty list is written as [] and not left out.
    j["paintItemImage"] = OrderedJson::array();
    for (const SpriteRef& r : f.paintItemImage) j["paintItemImage"].push_back(Picture(r));
    j["spriteDatas"] = OrderedJson::array();
    for (const SpriteData& v : f.spriteDatas) j["spriteDatas"].push_back(Variant(v));
    return j;
}

OrderedJson Decoration(const StaticSpriteData& d) {
    OrderedJson j = OrderedJson::object();
    j["sprite"] = Picture(d.sprite);
    j["position"] =
        OrderedJson::array({Number(d.position.x), Number(d.position.y), Number(d.position.z)});
    j["tag"] = d.tag;
    if (!d.frames.empty()) {
        j["frames"] = OrderedJson::array();
        for (const SpriteRef& r : d.frames) j["frames"].push_back(Picture(r));
    }
    if (!d.night.Empty()) j["night"] = Picture(d.night);
    return j;
}

OrderedJson Goal(const SceneGoal& g) {
    OrderedJson j = OrderedJson::object();
    switch (g.kind) {
        case SceneGoal::Kind::Count:
            j["count"] = g.tag;
            // Goes back to the spelling the author used: a stored 3 becomes "moreThan": 2 or
            // "atLeast": 3.
            if (g.writtenAsMoreThan)
                j["moreThan"] = g.atLeast - 1;
            else
                j["atLeast"] = g.atLeast;
            break;
        case SceneGoal::Kind::Near:
            j["near"] = OrderedJson::array({g.tag, g.otherTag});
            j["within"] = Number(g.within);
            break;
        case SceneGoal::Kind::Inside:
            j["inside"] = g.tag;
            j["region"] = g.region;
            // A minimum of 1 is not spelled out.
            if (g.atLeast != 1) j["atLeast"] = g.atLeast;
            break;
    }
    return j;
}

OrderedJson Shape(const RegionShape& shape) {
    // Only corners 0 and 2 are needed, the minimum and maximum in the order Reader::Shape lays
    // them down. The nested braces make an object with the one field "rect". A shape flagged as a
    // rectangle but without four corners is written as a polygon.
    if (shape.isRect && shape.points.size() == 4)
        return {
            {"rect", OrderedJson::array({Number(shape.points[0].x), Number(shape.points[0].y),
                                         Number(shape.points[2].x), Number(shape.points[2].y)})}};
    OrderedJson j = OrderedJson::array();
    for (Vec2 p : shape.points) j.push_back(OrderedJson::array({Number(p.x), Number(p.y)}));
    return j;
}

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so a Chinese character of
    // three bytes counts as one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Measured in code points and covering indent, key and trailing comma.
constexpr size_t kLineWidth = 120;

// Plain values, or lists and records of plain values (a decoration with its position).
bool Compact(const OrderedJson& j, int depth = 0) {
    // Allows one level of nesting below the value: a polygon [[0,0],[4,0],[4,3]] qualifies, a list
    // of two polygons does not. For an object the loop visits the values.
    for (const auto& e : j)
        if (e.is_structured() && (depth > 0 || !Compact(e, depth + 1))) return false;
    return true;
}

std::string OneLine(const OrderedJson& j) {
    if (j.empty()) return j.is_object() ? "{}" : "[]";
    std::string s(1, j.is_object() ? '{' : '[');
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) s += ", ";
        first = false;
        // The key goes through dump() to get its quotes and escapes.
        if (j.is_object()) s += OrderedJson(it.key()).dump() + ": ";
        s += it->is_structured() ? OneLine(*it) : it->dump();
    }
    return s + (j.is_object() ? '}' : ']');
}

// Appends `j` to `out`, on one line if it is compact and fits, else one element per line with each
// element making the same choice again. `indent` is the column of the closing bracket; `used` is
// how much of the current line is already taken.
void Write(const OrderedJson& j, size_t indent, size_t used, std::string& out) {
    if (!j.is_structured()) {
        out += j.dump();
        return;
    }
    if (j.empty()) {
        out += j.is_object() ? "{}" : "[]";
        return;
    }
    if (Compact(j)) {
        std::string line = OneLine(j);
        // After an indent of 2 and the key "tag" with its quotes, colon and space (7), plus 1 for
        // a comma, `used` is 10, which leaves 110 for the value.
        if (used + CodePoints(line) <= kLineWidth) {
            out += line;
            return;
        }
    }
    const std::string pad(indent + 2, ' ');
    out += j.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        // Elements of a list have only the indent before them; in an object the key is added
        // below.
        size_t lineUsed = pad.size();
        if (j.is_object()) {
            const std::string key = OrderedJson(it.key()).dump() + ": ";
            out += key;
            lineUsed += CodePoints(key);
        }
        Write(*it, indent + 2, lineUsed + 1, out);  // + 1 for the comma after it
    }
    out += "\n" + std::string(indent, ' ') + (j.is_object() ? "}" : "]");
}

}  // namespace

// `file` serves only to name the source in error messages; nothing is opened.
SceneData SceneDataFromJson(const nlohmann::json& doc, const std::string& file) {
    return Reader<nlohmann::json>(file).Scene(doc);
}

SceneData SceneDataFromJson(const OrderedJson& doc, const std::string& file) {
    return Reader<OrderedJson>(file).Scene(doc);
}

// Some fields are written even when empty, while sky, regions and goals appear only when set. The
// reader gives missing fields their defaults, so leaving them out loses nothing.
OrderedJson SceneDataToJson(const SceneData& s) {
    OrderedJson j = OrderedJson::object();
    j["isFreedom"] = s.isFreedom;
    j["sceneName"] = s.sceneName;
    j["sceneDes"] = s.sceneDes;
    j["paintItemDatas"] = OrderedJson::array();
    for (const PaintItemData& f : s.paintItemDatas) j["paintItemDatas"].push_back(Family(f));
    j["staticItems"] = OrderedJson::array();
    for (const StaticSpriteData& d : s.staticItems) j["staticItems"].push_back(Decoration(d));
    if (s.sky) j["sky"] = true;
    j["bgm"] = s.bgm;
    j["background"] = Picture(s.background);
    if (!s.regions.empty()) {
        j["regions"] = OrderedJson::object();
        for (const auto& [name, shapes] : s.regions) {
            // A single shape is written bare, without a list around it; Reader::Region tells the
            // two forms apart again.
            if (shapes.size() == 1) {
                j["regions"][name] = Shape(shapes[0]);
                continue;
            }
            j["regions"][name] = OrderedJson::array();
            for (const RegionShape& shape : shapes) j["regions"][name].push_back(Shape(shape));
        }
    }
    if (!s.goals.empty()) {
        j["goals"] = OrderedJson::array();
        for (const SceneGoal& g : s.goals) j["goals"].push_back(Goal(g));
    }
    return j;
}

std::string FormatCatalogueJson(const OrderedJson& doc) {
    std::string out;
    // Starts at column 0 with nothing used; the final newline is added outside, as Write ends at
    // the closing bracket.
    Write(doc, 0, 0, out);
    return out + "\n";
}

}  // namespace app
