#pragma once
// Reading and writing the server's JSON. Three readers:
//  - typed records: a struct whose field names are the JSON keys, declared once with
//    TERMINAL_JSON_RECORD; keys match exactly (ReadRecord) or regardless of ASCII letter case
//    (ReadRecordIgnoreCase);
//  - the generic token tree (nlohmann::json) with accessors that never throw.
// Reading rules of a record: an absent key keeps the field's default; a null value reads as
// absent (for every field type); keys without a field are ignored; the top level must be an
// object. A present value of the wrong type fails the whole record with a message naming the key
// (e.g. "drawno: type must be string, but is number"): a reply that breaks its own contract is not
// half-read. Numbers: integer fields take JSON integers in range only; floating fields take any
// number in range. NumberOrText takes a text or a number, for values servers send either way. A
// field type with a static `ReadJson(const Tree&, T&, std::string& error)` brings its own rule.
// Writers keep declaration order (nlohmann::ordered_json) and escape every text.
// Nothing here throws on any input; failures are Result errors carrying the parser's message.
//
//   struct TimeApiResponse { std::string time; float totalTimer = 0; std::string gameId, type; };
//   TERMINAL_JSON_RECORD(TimeApiResponse, time, totalTimer, gameId, type)
//   Result<TimeApiResponse> r = platform::json::ReadRecord<TimeApiResponse>(body);

#include "engine/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {
using eng::Error;
using eng::Result;
}  // namespace platform

namespace platform::json {

using Tree = nlohmann::json;
using OrderedTree = nlohmann::ordered_json;

/// A value that arrives as a text or as a number ("120.50" or 120.5). `text` holds a text as
/// it is and a number in plain decimal form; written back as a text.
struct NumberOrText {
    std::string text;

    /// The text as a finite decimal number, or nothing.
    std::optional<double> Number() const;
    double NumberOr(double fallback) const { return Number().value_or(fallback); }
    bool operator==(const NumberOrText&) const = default;
};

/// Parses a whole text as a finite decimal number (surrounding ASCII spaces and a leading '+'
/// allowed; no hex, no inf/nan, no grouping).
std::optional<double> ParseNumber(std::string_view text);
/// Parses a whole text as a decimal integer with an optional sign ("7", " -2 ", "+3"; surrounding
/// ASCII white space allowed, nothing else may remain).
std::optional<long long> ParseInteger(std::string_view text);

/// Arrays and objects nested deeper than this are refused (no real reply comes close).
inline constexpr std::size_t kMaxDepth = 256;

/// Parses any JSON text into a tree.
Result<Tree> ParseTree(std::string_view text);
/// Parses a JSON text whose top level must be an object.
Result<Tree> ParseObject(std::string_view text);

// ---- Safe accessors of the token tree: every one takes a possibly-null node, never throws. ----

/// The member `key` of an object node, or nullptr (not an object, or no such key).
const Tree* Find(const Tree* node, std::string_view key);
inline const Tree* Find(const Tree& node, std::string_view key) { return Find(&node, key); }
/// As Find, matching the key regardless of ASCII letter case (an exact match wins).
const Tree* FindIgnoreCase(const Tree* node, std::string_view key);
/// Element `index` of an array node, or nullptr.
const Tree* At(const Tree* node, std::size_t index);
inline const Tree* At(const Tree& node, std::size_t index) { return At(&node, index); }
/// The node when it is an array with at least one element, else nullptr.
const Tree* NonEmptyArray(const Tree* node);

/// A text as it is; a number or a bool as its JSON text; anything else (absent, null, object,
/// array) gives `fallback`.
std::string Text(const Tree* node, std::string_view fallback = {});
inline std::string Text(const Tree& object, std::string_view key, std::string_view fallback = {})
{
    return Text(Find(object, key), fallback);
}
/// A JSON bool; anything else gives `fallback`.
bool Bool(const Tree* node, bool fallback = false);
inline bool Bool(const Tree& object, std::string_view key, bool fallback = false) { return Bool(Find(object, key), fallback); }
/// A number, or a text holding a number; a fraction is cut toward zero; out of range or anything
/// else gives `fallback`.
std::int64_t Int(const Tree* node, std::int64_t fallback = 0);
inline std::int64_t Int(const Tree& object, std::string_view key, std::int64_t fallback = 0)
{
    return Int(Find(object, key), fallback);
}
/// A number, or a text holding a number; anything else gives `fallback`.
double Number(const Tree* node, double fallback = 0.0);
inline double Number(const Tree& object, std::string_view key, double fallback = 0.0)
{
    return Number(Find(object, key), fallback);
}

/// Compact JSON text of a tree; invalid UTF-8 in texts is replaced, never thrown.
std::string Dump(const Tree& tree);
std::string Dump(const OrderedTree& tree);

// ---- Typed records ----

enum class Keys { Exact, IgnoreCase };

namespace detail {

struct FieldsBegin {};

template <class R, class M>
struct Field {
    const char* name;
    M R::*member;
};

template <class R, class M>
constexpr Field<R, M> MakeField(const char* name, M R::*member)
{
    return {name, member};
}

template <class T>
using FieldsOf = decltype(TerminalJsonFields(static_cast<const T*>(nullptr)));

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<FieldsOf<T>>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

/// A field type with its own reading rule: `static bool ReadJson(const Tree&, T&, std::string& error)`.
template <class T, class = void>
struct HasReadJson : std::false_type {};
template <class T>
struct HasReadJson<T, std::void_t<decltype(T::ReadJson(std::declval<const Tree&>(), std::declval<T&>(), std::declval<std::string&>()))>>
    : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

const char* TypeName(const Tree& value);
std::string TypeError(std::string_view path, std::string_view expected, const Tree& value);
std::string RangeError(std::string_view path, const Tree& value);
std::string JoinPath(std::string_view path, std::string_view key);
std::string JoinIndex(std::string_view path, std::size_t index);
const Tree* FindKey(const Tree& object, std::string_view key, Keys keys);
std::string NumberText(const Tree& value);

/// Reads `value` (never null here) into `out`; on a type mismatch fills `error` and returns false.
template <class T>
bool Read(const Tree& value, T& out, Keys keys, const std::string& path, std::string& error);

template <class T>
bool ReadRecordFields(const Tree& value, T& out, Keys keys, const std::string& path, std::string& error)
{
    if (!value.is_object()) {
        error = TypeError(path, "object", value);
        return false;
    }
    bool good = true;
    std::apply(
        [&](auto&&... fields) {
            auto one = [&](auto&& field) {
                using F = std::decay_t<decltype(field)>;
                if constexpr (!std::is_same_v<F, FieldsBegin>) {
                    if (!good)
                        return;
                    const Tree* member = FindKey(value, field.name, keys);
                    if (member == nullptr || member->is_null())
                        return;  // absent and null keep the default
                    good = Read(*member, out.*(field.member), keys, JoinPath(path, field.name), error);
                }
            };
            (one(fields), ...);
        },
        TerminalJsonFields(static_cast<const T*>(nullptr)));
    return good;
}

template <class T>
bool Read(const Tree& value, T& out, Keys keys, const std::string& path, std::string& error)
{
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            error = TypeError(path, "string", value);
            return false;
        }
        out = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            error = TypeError(path, "boolean", value);
            return false;
        }
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (!std::in_range<T>(v)) {
                error = RangeError(path, value);
                return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            if (!std::in_range<T>(v)) {
                error = RangeError(path, value);
                return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        error = TypeError(path, "integer", value);
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            error = TypeError(path, "number", value);
            return false;
        }
        const double v = value.get<double>();
        if (!(v >= -static_cast<double>(std::numeric_limits<T>::max()) &&
              v <= static_cast<double>(std::numeric_limits<T>::max()))) {
            error = RangeError(path, value);
            return false;
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, NumberOrText>) {
        if (value.is_string()) {
            out.text = value.get_ref<const std::string&>();
            return true;
        }
        if (value.is_number()) {
            out.text = NumberText(value);
            return true;
        }
        error = TypeError(path, "number or string", value);
        return false;
    } else if constexpr (std::is_same_v<T, Tree>) {
        out = value;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        if (!Read(value, inner, keys, path, error))
            return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            error = TypeError(path, "array", value);
            return false;
        }
        T list;
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Tree& element = value[i];
            typename T::value_type item{};
            if (!element.is_null() && !Read(element, item, keys, JoinIndex(path, i), error))
                return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object()) {
            error = TypeError(path, "object", value);
            return false;
        }
        T map;
        for (auto it = value.begin(); it != value.end(); ++it) {
            typename T::mapped_type item{};
            if (!it.value().is_null() && !Read(it.value(), item, keys, JoinPath(path, it.key()), error))
                return false;
            map.insert_or_assign(it.key(), std::move(item));
        }
        out = std::move(map);
        return true;
    } else if constexpr (IsRecord<T>::value) {
        return ReadRecordFields(value, out, keys, path, error);
    } else if constexpr (HasReadJson<T>::value) {
        std::string why;
        if (T::ReadJson(value, out, why))
            return true;
        error = path.empty() ? why : path + ": " + why;
        return false;
    } else {
        static_assert(IsRecord<T>::value, "no JSON reading rule for this field type: declare it with TERMINAL_JSON_RECORD");
        return false;
    }
}

template <class T>
OrderedTree Write(const T& value);

template <class T>
OrderedTree WriteRecordFields(const T& record)
{
    OrderedTree object = OrderedTree::object();
    std::apply(
        [&](auto&&... fields) {
            auto one = [&](auto&& field) {
                using F = std::decay_t<decltype(field)>;
                if constexpr (!std::is_same_v<F, FieldsBegin>) {
                    const auto& member = record.*(field.member);
                    using M = std::decay_t<decltype(member)>;
                    if constexpr (IsOptional<M>::value) {
                        if (member)
                            object[field.name] = Write(*member);
                    } else {
                        object[field.name] = Write(member);
                    }
                }
            };
            (one(fields), ...);
        },
        TerminalJsonFields(static_cast<const T*>(nullptr)));
    return object;
}

template <class T>
OrderedTree Write(const T& value)
{
    if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
        return OrderedTree(value);
    } else if constexpr (std::is_same_v<T, NumberOrText>) {
        return OrderedTree(value.text);
    } else if constexpr (std::is_same_v<T, Tree> || std::is_same_v<T, OrderedTree>) {
        return OrderedTree(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : OrderedTree(nullptr);
    } else if constexpr (IsVector<T>::value) {
        OrderedTree array = OrderedTree::array();
        for (const auto& item : value)
            array.push_back(Write(item));
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        OrderedTree object = OrderedTree::object();
        for (const auto& [key, item] : value)
            object[key] = Write(item);
        return object;
    } else if constexpr (IsRecord<T>::value) {
        return WriteRecordFields(value);
    } else {
        static_assert(IsRecord<T>::value, "no JSON writing rule for this field type: declare it with TERMINAL_JSON_RECORD");
        return {};
    }
}

}  // namespace detail

/// Reads a record from a parsed tree (whose top level must be an object).
template <class T>
Result<T> FromTree(const Tree& tree, Keys keys = Keys::Exact)
{
    static_assert(detail::IsRecord<T>::value, "declare the record with TERMINAL_JSON_RECORD");
    if (!tree.is_object())
        return Error{detail::TypeError("", "object", tree)};
    T record{};
    std::string error;
    if (!detail::ReadRecordFields(tree, record, keys, std::string(), error))
        return Error{std::move(error)};
    return record;
}

/// Reads a JSON text into a record; keys match exactly.
template <class T>
Result<T> ReadRecord(std::string_view text)
{
    Result<Tree> tree = ParseTree(text);
    if (!tree)
        return Error{tree.error()};
    return FromTree<T>(*tree, Keys::Exact);
}

/// Reads a JSON text into a record; keys match regardless of ASCII letter case (an exact match
/// wins over a case-folded one; among case-folded ones the key first in byte order wins).
template <class T>
Result<T> ReadRecordIgnoreCase(std::string_view text)
{
    Result<Tree> tree = ParseTree(text);
    if (!tree)
        return Error{tree.error()};
    return FromTree<T>(*tree, Keys::IgnoreCase);
}

/// The record as an ordered tree: keys in declaration order; an empty optional is left out.
template <class T>
OrderedTree ToTree(const T& record)
{
    static_assert(detail::IsRecord<T>::value, "declare the record with TERMINAL_JSON_RECORD");
    return detail::Write(record);
}

/// The record as compact JSON text, keys in declaration order, every text escaped.
template <class T>
std::string WriteRecord(const T& record)
{
    return Dump(ToTree(record));
}

}  // namespace platform::json

#define TERMINAL_JSON_DETAIL_FIELD(member) , ::platform::json::detail::MakeField(#member, &TerminalJsonSelf::member)

/// Declares a record's fields, in order, at namespace scope next to the struct (the struct may be
/// nested in a class; its fields must be public). Field names are the JSON keys.
#define TERMINAL_JSON_RECORD(Type, ...)                                                       \
    [[maybe_unused]] inline auto TerminalJsonFields(const Type*)                               \
    {                                                                                          \
        using TerminalJsonSelf = Type;                                                         \
        return std::make_tuple(::platform::json::detail::FieldsBegin{}                         \
                                   NLOHMANN_JSON_PASTE(TERMINAL_JSON_DETAIL_FIELD, __VA_ARGS__)); \
    }

/// As TERMINAL_JSON_RECORD, written inside the struct's body (for private fields).
#define TERMINAL_JSON_RECORD_INSIDE(Type, ...)                                                \
    friend auto TerminalJsonFields(const Type*)                                                \
    {                                                                                          \
        using TerminalJsonSelf = Type;                                                         \
        return std::make_tuple(::platform::json::detail::FieldsBegin{}                         \
                                   NLOHMANN_JSON_PASTE(TERMINAL_JSON_DETAIL_FIELD, __VA_ARGS__)); \
    }
