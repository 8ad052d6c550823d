// A property-list value: dictionary, array, string, integer, real or boolean.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value {
public:
    using Array = std::vector<Value>;
    using Dict = std::map<std::string, Value>;
    enum class Type { None, Bool, Int, Real, String, Array, Dict };

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int64_t i) : v_(i) {}
    Value(int i) : v_(int64_t(i)) {}
    Value(double d) : v_(d) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(Array a) : v_(std::make_shared<Array>(std::move(a))) {}
    Value(Dict d) : v_(std::make_shared<Dict>(std::move(d))) {}

    Type type() const { return Type(v_.index()); }
    bool isNone() const { return type() == Type::None; }
    bool isDict() const { return type() == Type::Dict; }
    bool isArray() const { return type() == Type::Array; }
    bool isString() const { return type() == Type::String; }

    // Conversions are lenient, as particle files mix integers, reals and strings.
    double asDouble(double def = 0) const;
    int64_t asInt(int64_t def = 0) const;
    bool asBool(bool def = false) const;
    std::string asString(const std::string& def = {}) const;
    const Array& asArray() const;
    const Dict& asDict() const;
    // Member of a dictionary, or a none value.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](size_t i) const;
    size_t size() const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Dict>>
        v_;
};

}  // namespace eng
