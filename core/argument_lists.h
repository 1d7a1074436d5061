// Checks of the variable argument lists (A_GIMME) that a message tests itself before any
// device call, and the filling of a byte buffer from such a list. Whatever a list holds, a
// buffer is filled only after its check has passed, and never past its capacity.
#pragma once

#include <maxapi.h>

#include <cstddef>
#include <cstdint>

namespace kelvane {

enum class ListCheck {
    Ok,
    WrongCount,  // "Wrong number of arguments for ..."
    WrongTypes,  // "Invalid argument types for ..."
    TooMany,     // more values than the buffer they go to holds
};

// Whether every atom from index `first` on is a long (a float never counts as one).
bool all_longs(long argc, const t_atom *argv, long first = 0);

// `values` atoms against the `width` x `height` that they must amount to (the exact product:
// negative factors multiply as numbers, a product past 64 bits matches nothing), then against
// the `capacity` of the buffer they go to.
ListCheck check_count(long values, int64_t width, int64_t height, size_t capacity);

// Exactly `count` longs: the count is tested before the types.
ListCheck check_fixed_list(long argc, const t_atom *argv, long count);

// `header` longs whose last two are a width and a height, then width x height longs: the
// types of the whole list are tested first, then the count, then the capacity.
ListCheck check_sized_list(long argc, const t_atom *argv, long header, size_t capacity);

// A symbol, a long, then longs (the types only; the count depends on what the symbol names).
ListCheck check_named_list(long argc, const t_atom *argv);

// The low 8 bits of each of `count` long atoms, in order, into `out`.
void low_bytes(const t_atom *argv, long count, uint8_t *out);

// Posts a failed check as an error line naming the message; true when the check passed.
bool list_accepted(ListCheck check, const char *message, size_t capacity);

}  // namespace kelvane
