#pragma once
// Element flags of operations, parameters and message-type members: a bit set passed with
// method and parameter registrations and carried by every member of a message class.

namespace services {

enum ElementFlag : int {
    Optional = 1,     // the element may be absent: sent only once assigned
    Unbounded = 2,    // the element repeats: array items written inline under the member's name
    Nillable = 4,     // the element may be sent as nil (xsi:nil)
    Unqualified = 8,  // the element is written without a namespace
    Reference = 128,  // the element refers to a global element of another schema
};

inline bool hasFlag(int flags, ElementFlag flag) { return (flags & flag) != 0; }

} // namespace services
