/*
 * Implements the operations of a value that carries its own type tag. kind_ says which storage is
 * in use: a member of n_ for primitives, str_, obj_, or ptr_ together with the ops_ that
 * understand it. The methods switch on that tag before touching storage, and the typed access here
 * goes through check(), which throws on a mismatch.
 */
#include "engine/utils/reflect/Any.h"

#include "engine/utils/lang/Numbers.h"

#include <cstring>

namespace ruv::utils::reflect {

namespace {
// These names go into error messages; the return after the switch covers a tag outside the enum.
const char16_t* kindName(Any::Kind k) {
    switch (k) {
        case Any::Kind::Null: return u"null";
        case Any::Kind::Bool: return u"boolean";
        case Any::Kind::Byte: return u"byte";
        case Any::Kind::Short: return u"short";
        case Any::Kind::Char: return u"char";
        case Any::Kind::Int: return u"int";
        case Any::Kind::Long: return u"long";
        case Any::Kind::Float: return u"float";
        case Any::Kind::Double: return u"double";
        case Any::Kind::String: return u"String";
        case Any::Kind::Object: return u"object";
        case Any::Kind::Handle: return u"value";
    }
    return u"?";
}
}  // namespace

// Primitives report the class of the matching std::optional, their boxed form, not of the bare
// type. Objects report their dynamic class, and Null has none.
const Class* Any::getClass() const {
    switch (kind_) {
        case Kind::Null: return nullptr;
        case Kind::Bool: return &Class::of<std::optional<bool>>();
        case Kind::Byte: return &Class::of<std::optional<int8_t>>();
        case Kind::Short: return &Class::of<std::optional<int16_t>>();
        case Kind::Char: return &Class::of<std::optional<char16_t>>();
        case Kind::Int: return &Class::of<std::optional<int32_t>>();
        case Kind::Long: return &Class::of<std::optional<int64_t>>();
        case Kind::Float: return &Class::of<std::optional<float>>();
        case Kind::Double: return &Class::of<std::optional<double>>();
        case Kind::String: return &Class::of<String>();
        // Kind::Object implies a non-null obj_; equals() and toString() rely on this too.
        case Kind::Object: return &obj_->getClass();
        case Kind::Handle: return &ops_->type();
    }
    return nullptr;
}

// The kind must match exactly, with no widening: asking an Int for Long throws "not a long: int".
// Returning *this lets the caller read the field in the same expression.
const Any& Any::check(Kind k) const {
    if (kind_ != k) throw ClassCastError(String(u"not a ") + kindName(k) + u": " + describe());
    return *this;
}

const Ref<Object>& Any::getObject() const {
    // Static because the method returns a reference, which must outlive the call. A Null value
    // thus reads as a null Ref, while other non-object kinds throw.
    static const Ref<Object> none;
    if (kind_ == Kind::Null) return none;
    return check(Kind::Object).obj_;
}

bool Any::equals(const Any& o) const {
    // Values of different kinds are never equal, so Int 1 differs from Long 1.
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Bool: return n_.b == o.n_.b;
        case Kind::Byte: return n_.i8 == o.n_.i8;
        case Kind::Short: return n_.i16 == o.n_.i16;
        case Kind::Char: return n_.c == o.n_.c;
        case Kind::Int: return n_.i32 == o.n_.i32;
        case Kind::Long: return n_.i64 == o.n_.i64;
        // Boxed floats compare by their bits: NaN equals NaN, 0.0 differs from -0.0.
        case Kind::Float: return std::memcmp(&n_.f, &o.n_.f, sizeof(float)) == 0;
        case Kind::Double: return std::memcmp(&n_.d, &o.n_.d, sizeof(double)) == 0;
        case Kind::String: return str_ == o.str_;
        case Kind::Object: return obj_.get() == o.obj_.get() || obj_->equals(o.obj_.get());
        case Kind::Handle:
            // The ops_ must be the same before ops_->equals runs, since it reads both pointers as
            // one type. Equal pointers skip that call.
            return ops_ == o.ops_ && (ptr_ == o.ptr_ || ops_->equals(ptr_, o.ptr_));
    }
    return false;
}

String Any::toString() const {
    switch (kind_) {
        case Kind::Null: return u"null";
        case Kind::Bool: return num::toString(n_.b);
        case Kind::Byte: return num::toString(static_cast<int32_t>(n_.i8));
        case Kind::Short: return num::toString(static_cast<int32_t>(n_.i16));
        // A Char prints as its character, so u'A' gives "A" and not 65.
        case Kind::Char: return String(n_.c);
        case Kind::Int: return num::toString(n_.i32);
        case Kind::Long: return num::toString(n_.i64);
        case Kind::Float: return num::toString(n_.f);
        case Kind::Double: return num::toString(n_.d);
        case Kind::String: return str_;
        case Kind::Object: return obj_->toString();
        case Kind::Handle: return ops_->toString(ptr_);
    }
    return u"null";
}

String Any::describe() const {
    if (kind_ == Kind::Null) return u"null";
    // For these two kinds the actual class name tells more than the tag. Null has returned above
    // and both have a class, so getClass() is not null here.
    if (kind_ == Kind::Object || kind_ == Kind::Handle) return getClass()->getName();
    return kindName(kind_);
}

}  // namespace ruv::utils::reflect
