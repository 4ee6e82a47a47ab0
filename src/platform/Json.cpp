/*
 * Turns JSON text into trees, reads single values out of them with fallbacks, and supplies the
 * error texts and key lookup for the record templates in the header. Text passes a nesting check
 * before the parser sees it, and parser exceptions become Result errors in ParseTree. The lookups
 * return pointers into the caller's tree, or nullptr, and accept nullptr themselves, so they can
 * be chained and ended with Text, Bool, Int or Number. Those pointers are valid only while the
 * tree lives unchanged.
 */
#include "platform/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform::json {
namespace {

// Folds ASCII letters only and ignores the locale, so bytes of multi-byte UTF-8 characters compare
// as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Shared by Int and Number, so both accept a number or a text such as "120.50" under the rules of
// ParseNumber.
std::optional<double> NodeNumber(const Tree* node)
{
    if (node == nullptr)
        return std::nullopt;
    if (node->is_number())
        return node->get<double>();
    if (node->is_string())
        return ParseNumber(node->get_ref<const std::string&>());
    return std::nullopt;
}

// The deepest nesting of arrays and objects in a JSON text, not counting brackets inside strings.
// Deeply nested values are copied, compared and written recursively, so a reply nested deeper
// than any real one is refused before it is parsed.
std::size_t NestingDepth(std::string_view text)
{
    // For [{"a":"[["}] the result is 2, since the brackets inside the string are skipped.
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth test above keeps a stray closing bracket from wrapping the unsigned count;
            // such text is left for the parser to reject.
            --depth;
        }
    }
    return deepest;
}

// A number text without its surrounding white space and its '+' (one sign at most: from_chars
// would read "+-1" as -1); nothing when no digits are left.
std::optional<std::string_view> NumberDigits(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // from_chars accepts no leading '+', so it is removed here. White space after the sign is kept
    // and makes the later parse fail, as in "+ 5".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    return text;
}

}  // namespace

std::optional<double> NumberOrText::Number() const { return ParseNumber(text); }

std::optional<double> ParseNumber(std::string_view text)
{
    const auto digits = NumberDigits(text);
    if (!digits)
        return std::nullopt;
    // from_chars also takes "inf", "nan" and hex-free exponents; only finite values count.
    double value = 0;
    const char* end = digits->data() + digits->size();
    auto [ptr, ec] = std::from_chars(digits->data(), end, value, std::chars_format::general);
    // All of the text must be consumed, so "12abc" is refused, and so is "1e999", which overflows
    // a double.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(std::string_view text)
{
    const auto digits = NumberDigits(text);
    if (!digits)
        return std::nullopt;
    long long value = 0;
    const char* end = digits->data() + digits->size();
    const auto [ptr, ec] = std::from_chars(digits->data(), end, value);
    // "1.0" is refused because ".0" remains, and a value beyond long long gives nothing instead of
    // being clamped.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

Result<Tree> ParseTree(std::string_view text)
{
    // Exactly kMaxDepth levels still pass; one more is refused.
    if (NestingDepth(text) > kMaxDepth)
        return Error{"nesting deeper than " + std::to_string(kMaxDepth) + " levels"};
    // The parser reports bad input by throwing, empty text included. The second handler covers
    // other standard exceptions, such as a failed allocation.
    try {
        return Tree::parse(text.begin(), text.end());
    } catch (const Tree::exception& e) {
        return Error{e.what()};
    } catch (const std::exception& e) {
        return Error{e.what()};
    }
}

Result<Tree> ParseObject(std::string_view text)
{
    Result<Tree> tree = ParseTree(text);
    // A parse error is passed on unchanged; only a parsed tree is checked for its top level.
    if (tree && !tree->is_object())
        return Error{detail::TypeError("", "object", *tree)};
    return tree;
}

const Tree* Find(const Tree* node, std::string_view key)
{
    if (node == nullptr || !node->is_object())
        return nullptr;
    auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

const Tree* FindIgnoreCase(const Tree* node, std::string_view key)
{
    if (node == nullptr || !node->is_object())
        return nullptr;
    return detail::FindKey(*node, key, Keys::IgnoreCase);
}

const Tree* At(const Tree* node, std::size_t index)
{
    // The bounds check must come first, because operator[] on a const array does not check the
    // index.
    if (node == nullptr || !node->is_array() || index >= node->size())
        return nullptr;
    return &(*node)[index];
}

const Tree* NonEmptyArray(const Tree* node)
{
    return node != nullptr && node->is_array() && !node->empty() ? node : nullptr;
}

std::string Text(const Tree* node, std::string_view fallback)
{
    if (node == nullptr)
        return std::string(fallback);
    if (node->is_string())
        return node->get_ref<const std::string&>();
    if (node->is_number())
        return detail::NumberText(*node);
    if (node->is_boolean())
        return node->get<bool>() ? "true" : "false";
    return std::string(fallback);
}

bool Bool(const Tree* node, bool fallback)
{
    return node != nullptr && node->is_boolean() ? node->get<bool>() : fallback;
}

std::int64_t Int(const Tree* node, std::int64_t fallback)
{
    if (node == nullptr)
        return fallback;
    // Unsigned values must be tested first, since is_number_integer is true for them too.
    // 9223372036854775808 would otherwise be read as a negative number; here it gives the
    // fallback.
    if (node->is_number_unsigned()) {
        const auto u = node->get<std::uint64_t>();
        return std::in_range<std::int64_t>(u) ? static_cast<std::int64_t>(u) : fallback;
    }
    if (node->is_number_integer())
        return node->get<std::int64_t>();
    // Fractions and texts go through double, so an integer sent as a text is sure to be exact only
    // up to 2^53.
    std::optional<double> v = NodeNumber(node);
    if (!v)
        return fallback;
    // 12.9 becomes 12 and -12.9 becomes -12. The range is tested before the cast, because casting
    // an out-of-range double is undefined.
    const double t = std::trunc(*v);
    // 2^63 is exactly representable; anything at or beyond it is out of range.
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
        return fallback;
    return static_cast<std::int64_t>(t);
}

double Number(const Tree* node, double fallback) { return NodeNumber(node).value_or(fallback); }

// An indent of -1 keeps the output on one line, and the replace handler is needed because the
// default one throws on invalid UTF-8.
std::string Dump(const Tree& tree) { return tree.dump(-1, ' ', false, Tree::error_handler_t::replace); }

std::string Dump(const OrderedTree& tree) { return tree.dump(-1, ' ', false, OrderedTree::error_handler_t::replace); }

namespace detail {

const char* TypeName(const Tree& value) { return value.type_name(); }

std::string TypeError(std::string_view path, std::string_view expected, const Tree& value)
{
    std::string out;
    // The top level has an empty path, so its message starts without a key and colon.
    if (!path.empty()) {
        out += path;
        out += ": ";
    }
    out += "type must be ";
    out += expected;
    out += ", but is ";
    out += value.type_name();
    return out;
}

std::string RangeError(std::string_view path, const Tree& value)
{
    std::string out(path);
    out += ": number out of range: ";
    out += Dump(value);
    return out;
}

// Together with JoinIndex this builds the path shown in errors: "rows", then "rows[2]", then
// "rows[2].id".
std::string JoinPath(std::string_view path, std::string_view key)
{
    std::string out(path);
    if (!out.empty())
        out += '.';
    out += key;
    return out;
}

std::string JoinIndex(std::string_view path, std::size_t index)
{
    std::string out(path);
    out += '[';
    out += std::to_string(index);
    out += ']';
    return out;
}

// The value must be an object, since it.key() throws for anything else; FindIgnoreCase and
// ReadRecordFields check that first.
const Tree* FindKey(const Tree& object, std::string_view key, Keys keys)
{
    auto exact = object.find(key);
    if (exact != object.end())
        return &*exact;
    if (keys == Keys::Exact)
        return nullptr;
    // A Tree keeps its keys sorted by byte, so for "id" the key "ID" is met before "Id" and wins.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualIgnoreCase(it.key(), key))
            return &it.value();
    return nullptr;
}

// The digits come from the parsed value, not from the original text, so 120.50 in a reply reads as
// "120.5".
std::string NumberText(const Tree& value) { return value.dump(); }

}  // namespace detail
}  // namespace platform::json
