// Token tree and its accessors: parsing and every accessor on every node never throw or crash.
#include "platform/Json.h"

#include <cstdlib>

namespace {

void Walk(const platform::json::Tree& node, int depth)
{
    using namespace platform::json;
    (void)Text(&node, "f");
    (void)Bool(&node);
    (void)Int(&node, -1);
    (void)Number(&node, -1.0);
    (void)Find(node, "data");
    (void)FindIgnoreCase(&node, "DATA");
    (void)At(node, 0);
    (void)NonEmptyArray(&node);
    if (depth > 64)
        return;
    if (node.is_object() || node.is_array())
        for (const auto& child : node)
            Walk(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::json;
    using platform::Result;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<Tree> tree = ParseTree(text);
    if (!tree) {
        if (tree.error().empty())
            std::abort();
        return 0;
    }
    Walk(*tree, 0);
    // A parsed tree dumps to JSON that parses to the same tree.
    Result<Tree> again = ParseTree(Dump(*tree));
    if (!again || *again != *tree)
        std::abort();
    return 0;
}
