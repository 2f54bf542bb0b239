// The host library is the window layer and the COM client linked whole; it needs one source of
// its own.
namespace {
[[maybe_unused]] constexpr int kHostLibraryAnchor = 0;
}
