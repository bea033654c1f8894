// How much of a long seeded loop a test runs. The normal build runs all of
// it. The sanitizer build (scripts/test --sanitize) runs each program about
// ten times slower and looks for another kind of fault: a memory or undefined
// behaviour fault shows on the first inputs that reach its code, so there a
// loop runs a share that still reaches every input it cycles through.
#pragma once

namespace testsupport {

/// True in the sanitizer build. This library answers, compiled with the
/// build's own options: a test program's sources compile with the same
/// options in both builds, so the compiler cache serves the sanitizer build's
/// test sources from the normal build's.
bool SanitizerBuild();

/// `normal` in the normal build, `sanitized` in the sanitizer build.
inline int SanitizerShare(int normal, int sanitized) { return SanitizerBuild() ? sanitized : normal; }

}  // namespace testsupport
