// How much of a long seeded loop a test runs. The normal build runs all of
// it. The sanitizer build (scripts/test --sanitize) runs each program about
// ten times slower and looks for another kind of fault: a memory or undefined
// behaviour fault shows on the first inputs that reach its code, so there a
// loop runs a share that still reaches every input it cycles through.
#pragma once

namespace testsupport {

// The sanitizer build defines QSB_SANITIZER_BUILD everywhere: it compiles the
// test programs' own sources without the sanitizers' instrumentation, so the
// compiler's own signs of it are not seen there.
#if defined(QSB_SANITIZER_BUILD) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
#else
inline constexpr bool kSanitizerBuild = false;
#endif

/// `normal` in the normal build, `sanitized` in the sanitizer build.
constexpr int SanitizerShare(int normal, int sanitized) { return kSanitizerBuild ? sanitized : normal; }

}  // namespace testsupport
