// The translations are resources only; this file gives the library something to build.
namespace {
[[maybe_unused]] const int translationsResource = 0;
}
