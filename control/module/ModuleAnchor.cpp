// A control module is its build's library linked whole; the module needs one source of its own.
namespace {
[[maybe_unused]] constexpr int kModuleAnchor = 0;
}
