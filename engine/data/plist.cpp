/*
 * Reads XML property lists into a tree of Values and gives lenient access to it. loadPlist finds
 * and reads the file, parsePlist picks the top element, and parseNode builds the tree by
 * recursion, throwing Bad at the first fault. parsePlist catches that, logs it once and returns a
 * default Value, so a malformed list yields nothing rather than a part. The accessors convert
 * where they can and otherwise fall back to a default or an empty container.
 */
#include "engine/data/plist.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/data/file_finder.h"

namespace eng {

// --- Value ---
double Value::asDouble(double def) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Type::Int: return double(std::get<int64_t>(v_));
        case Type::Real: return std::get<double>(v_);
        case Type::String: {
            const std::string& s = std::get<std::string>(v_);
            char* end = nullptr;
            double d = std::strtod(s.c_str(), &end);
            // A leading number is enough: "12px" gives 12, while "abc" gives def.
            return end && end != s.c_str() ? d : def;
        }
        default: return def;
    }
}
int64_t Value::asInt(int64_t def) const {
    // Returned directly, because a double cannot hold every integer above 2^53.
    if (type() == Type::Int) return std::get<int64_t>(v_);
    double d = asDouble(double(def));
    // 2^63 is the first double past int64's range.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return def;
    return int64_t(d);
}
bool Value::asBool(bool def) const {
    if (type() == Type::String) {
        const std::string& s = std::get<std::string>(v_);
        // Other strings are false whatever def says, "yes" and "TRUE" among them.
        return s == "true" || s == "1" || s == "YES";
    }
    // Arrays and dicts come out false, since asDouble falls back to 0 for them.
    return type() == Type::None ? def : asDouble() != 0;
}
std::string Value::asString(const std::string& def) const {
    switch (type()) {
        case Type::String: return std::get<std::string>(v_);
        case Type::Int: return std::to_string(std::get<int64_t>(v_));
        // Fixed at six decimals: 0.5 becomes "0.500000".
        case Type::Real: return std::to_string(std::get<double>(v_));
        case Type::Bool: return std::get<bool>(v_) ? "true" : "false";
        default: return def;
    }
}
const Value::Array& Value::asArray() const {
    // Static, so the reference returned for a Value of another type stays valid after the call.
    static const Array empty;
    return type() == Type::Array ? *std::get<std::shared_ptr<Array>>(v_) : empty;
}
const Value::Dict& Value::asDict() const {
    static const Dict empty;
    return type() == Type::Dict ? *std::get<std::shared_ptr<Dict>>(v_) : empty;
}
// A missing key, or a Value that is no dict, gives a static default Value, so lookups can be
// chained without checks between them.
const Value& Value::operator[](const std::string& key) const {
    static const Value none;
    const Dict& d = asDict();
    auto it = d.find(key);
    return it == d.end() ? none : it->second;
}
const Value& Value::operator[](size_t i) const {
    static const Value none;
    const Array& a = asArray();
    return i < a.size() ? a[i] : none;
}
size_t Value::size() const {
    if (type() == Type::Array) return asArray().size();
    if (type() == Type::Dict) return asDict().size();
    return 0;
}

// --- reader ---
namespace {
struct Bad {
    std::string why;
};

Value parseNode(const pugi::xml_node& n, int depth) {
    // Bounds the recursion, and with it the stack: the top element is depth 0, so depth 64 still
    // passes and 65 throws.
    if (depth > 64) throw Bad{"nested too deeply"};
    std::string tag = n.name();
    if (tag == "dict") {
        Value::Dict d;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            if (std::string(c.name()) != "key") throw Bad{"dict entry without a key"};
            std::string key = c.child_value();
            pugi::xml_node v = c.next_sibling();
            while (v && v.type() != pugi::node_element) v = v.next_sibling();
            if (!v) throw Bad{"key \"" + key + "\" has no value"};
            // A repeated key keeps its last value. Two keys in a row fail here, because the second
            // is parsed as a value and "key" is no value element.
            d[key] = parseNode(v, depth + 1);
            // Moves onto the value, so the loop's own step goes past it to the next key.
            c = v;
        }
        return Value(std::move(d));
    }
    if (tag == "array") {
        Value::Array a;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) a.push_back(parseNode(c, depth + 1));
        return Value(std::move(a));
    }
    // The content of data and date is kept as plain text, neither decoded nor checked.
    if (tag == "string" || tag == "data" || tag == "date") return Value(std::string(n.child_value()));
    if (tag == "integer") {
        const char* s = n.child_value();
        char* end = nullptr;
        // strtoll sets errno only on failure, so an ERANGE left from earlier would reject a good
        // number.
        errno = 0;
        long long v = std::strtoll(s, &end, 10);
        // Only a missing number is refused; text after the digits is ignored, so "12abc" reads as
        // 12.
        if (end == s) throw Bad{"integer without digits"};
        if (errno == ERANGE) throw Bad{"integer beyond 64 bits"};
        return Value(int64_t(v));
    }
    if (tag == "real") {
        const char* s = n.child_value();
        char* end = nullptr;
        double v = std::strtod(s, &end);
        if (end == s) throw Bad{"real without digits"};
        return Value(v);
    }
    if (tag == "true") return Value(true);
    if (tag == "false") return Value(false);
    throw Bad{"unknown element <" + tag + ">"};
}
}  // namespace

Value parsePlist(const std::string& xml, const std::string& name) {
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        logOnce("%s: not a readable property list (%s)", name.c_str(), res.description());
        return {};
    }
    pugi::xml_node root = doc.child("plist");
    // A document without the plist wrapper is accepted, and its first element becomes the top.
    pugi::xml_node top = root ? root.first_child() : doc.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) {
        logOnce("%s: empty property list", name.c_str());
        return {};
    }
    try {
        return parseNode(top, 0);
    } catch (const Bad& b) {
        logOnce("%s: malformed property list (%s)", name.c_str(), b.why.c_str());
        return {};
    }
}

Value loadPlist(const std::string& file) {
    auto path = FileFinder::shared().find(file);
    if (!path) {
        logOnce("property list \"%s\" not found", file.c_str());
        return {};
    }
    auto bytes = FileFinder::readFile(*path);
    if (!bytes) {
        logOnce("property list \"%s\" could not be read", file.c_str());
        return {};
    }
    return parsePlist(std::string(bytes->begin(), bytes->end()), file);
}

}  // namespace eng
