#pragma once
// The closed set of values a reporter may put into extras, contexts, user data and
// frame variables: null, bool, integer, floating, text, list, map, and any other
// object given by its text form. Lists and maps are shared, so a value may contain
// itself; the bounded writer stops such loops.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmoria::reporting {

class Value {
public:
    enum class Kind { Null, Bool, Integer, Floating, Text, List, Map, Object };
    using List = std::vector<Value>;
    // Ordered entries; a key may be absent (written as "null").
    using Map = std::vector<std::pair<std::optional<std::string>, Value>>;
    // The text form of an object without a JSON form; it may throw.
    using TextForm = std::function<std::string()>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), integer_(b ? 1 : 0) {}
    Value(int v) : kind_(Kind::Integer), integer_(v) {}
    Value(int64_t v) : kind_(Kind::Integer), integer_(v) {}
    Value(double v) : kind_(Kind::Floating), floating_(v) {}
    Value(const char* s) : kind_(Kind::Text), text_(std::make_shared<std::string>(s)) {}
    Value(std::string s) : kind_(Kind::Text), text_(std::make_shared<std::string>(std::move(s))) {}
    Value(std::optional<std::string> s) {
        if (s) *this = Value(std::move(*s));
    }
    static Value list(std::shared_ptr<List> l) {
        Value v;
        v.kind_ = Kind::List;
        v.list_ = l ? std::move(l) : std::make_shared<List>();
        return v;
    }
    static Value list(List l) { return list(std::make_shared<List>(std::move(l))); }
    static Value map(std::shared_ptr<Map> m) {
        Value v;
        v.kind_ = Kind::Map;
        v.map_ = m ? std::move(m) : std::make_shared<Map>();
        return v;
    }
    static Value map(Map m) { return map(std::make_shared<Map>(std::move(m))); }
    static Value object(TextForm form) {
        Value v;
        v.kind_ = Kind::Object;
        v.object_ = std::make_shared<TextForm>(std::move(form));
        return v;
    }

    Kind kind() const noexcept { return kind_; }
    bool isNull() const noexcept { return kind_ == Kind::Null; }
    bool asBool() const noexcept { return integer_ != 0; }
    int64_t asInteger() const noexcept { return integer_; }
    double asFloating() const noexcept { return floating_; }
    const std::string& asText() const { return *text_; }
    const std::shared_ptr<List>& asList() const { return list_; }
    const std::shared_ptr<Map>& asMap() const { return map_; }
    // The object's text form (throws what the form throws).
    std::string objectText() const { return (*object_)(); }

    // A plain text form for logs and for persisting objects.
    std::string toString() const;
    // Deep equality; lists and maps by content (no cycles expected).
    bool operator==(const Value& other) const;

private:
    Kind kind_ = Kind::Null;
    int64_t integer_ = 0;
    double floating_ = 0;
    std::shared_ptr<std::string> text_;
    std::shared_ptr<List> list_;
    std::shared_ptr<Map> map_;
    std::shared_ptr<TextForm> object_;
};

}  // namespace velmoria::reporting
