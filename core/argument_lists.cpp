/*
 * Decides whether a message's atoms have the types and count it needs before they are narrowed to
 * bytes. Each check returns a ListCheck, which list_accepted turns into true or a posted error.
 * low_bytes reads every atom as a long without looking at its type, so it relies on a check having
 * passed.
 */
#include "argument_lists.h"

namespace kelvane {

bool all_longs(long argc, const t_atom *argv, long first)
{
    for (long i = first; i < argc; ++i)
        if (argv[i].a_type != A_LONG)
            return false;
    return true;
}

ListCheck check_count(long values, int64_t width, int64_t height, size_t capacity)
{
    int64_t product = 0;
    // Overflow has to be ruled out before comparing: 2^32 x 2^32 wraps to 0 and would otherwise
    // match an empty list.
    if (values < 0 || __builtin_mul_overflow(width, height, &product) || product != values)
        return ListCheck::WrongCount;
    return static_cast<uint64_t>(values) > capacity ? ListCheck::TooMany : ListCheck::Ok;
}

ListCheck check_fixed_list(long argc, const t_atom *argv, long count)
{
    if (argc != count)
        return ListCheck::WrongCount;
    return all_longs(argc, argv) ? ListCheck::Ok : ListCheck::WrongTypes;
}

ListCheck check_sized_list(long argc, const t_atom *argv, long header, size_t capacity)
{
    if (!all_longs(argc, argv))
        return ListCheck::WrongTypes;
    // Keeps both reads below inside the list. With header 4, ten atoms ending their header in 2
    // and 3 leave 10 - 4 = 6 values, matching 2 x 3.
    if (header < 2 || argc < header)
        return ListCheck::WrongCount;
    return check_count(argc - header, argv[header - 2].a_w.w_long, argv[header - 1].a_w.w_long, capacity);
}

ListCheck check_named_list(long argc, const t_atom *argv)
{
    // The length is tested first so that neither leading atom is read from a shorter list, which
    // therefore reports WrongTypes.
    if (argc < 2 || argv[0].a_type != A_SYM || argv[1].a_type != A_LONG || !all_longs(argc, argv, 2))
        return ListCheck::WrongTypes;
    return ListCheck::Ok;
}

void low_bytes(const t_atom *argv, long count, uint8_t *out)
{
    // Values wrap rather than clamp: 256 becomes 0 and -1 becomes 255.
    for (long i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(argv[i].a_w.w_long & 0xff);
}

bool list_accepted(ListCheck check, const char *message, size_t capacity)
{
    switch (check) {
    case ListCheck::Ok: return true;
    case ListCheck::WrongCount: object_error(nullptr, "Wrong number of arguments for %s", message); break;
    case ListCheck::WrongTypes: object_error(nullptr, "Invalid argument types for %s", message); break;
    case ListCheck::TooMany:
        object_error(nullptr, "Too many pixels for %s: at most %u", message, static_cast<unsigned>(capacity));
        break;
    }
    return false;
}

}  // namespace kelvane
