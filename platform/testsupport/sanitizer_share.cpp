/*
 * Settles at compile time, from the build's macros, whether this library counts as a sanitizer
 * build.
 */
#include "sanitizer_share.h"

namespace testsupport {

bool SanitizerBuild()
{
#if defined(QSB_SANITIZER_BUILD) || defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

}  // namespace testsupport
