/*
 * Turns a field pattern into a concrete name by filling its open indices from left to right, and
 * throws std::logic_error when too few or too many indices are given.
 */
#include "common/field_names.h"

#include <cstring>
#include <stdexcept>

namespace field_name {

std::string Named(const char* pattern, std::initializer_list<int> indices)
{
    std::string name;
    const int* next = indices.begin();
    for (const char* p = pattern; *p != '\0'; ++p) {
        const bool any = p[0] == '(' && p[1] == '*' && p[2] == ')';
        const char* close = *p == '(' ? std::strchr(p, ')') : nullptr;
        // A fixed index, as the first in "(1)(2..5)", is copied as text.
        const bool range = close != nullptr && !any && std::strstr(p, "..") != nullptr && std::strstr(p, "..") < close;
        if (!any && !range) {
            name += *p;
            continue;
        }
        if (next == indices.end()) throw std::logic_error(std::string(pattern) + ": 添字が足りません");
        // The index is not checked against its range.
        name += "(" + std::to_string(*next++) + ")";
        p = any ? p + 2 : close;
    }
    if (next != indices.end()) throw std::logic_error(std::string(pattern) + ": 添字が多すぎます");
    return name;
}

}  // namespace field_name
