// An external added by copying the stepper's: it opens the stepper's simulated class, so its
// device answers with the stepper's identity; it misspells its second family, leaves out every
// event row and most message rows of its class (its action addPositionOffset too), and has an
// action of its own that the class does not offer, which takes a list that no written example
// fills.
#include "channel_object.h"

#include <kelvane22/Stepper.h>

using namespace kelvane;

namespace {

const ChannelClass winch{
    "KelvaneWinch",
    KelvaneStepper_create,
    KelvaneStepper_delete,
    ONE_OUTLET,
    "Wind a rope on a drum",
    "Pays out and winds in the rope of a winch.",
    {"Motors", "Motoin"},
};

void pay_out(void *, t_symbol *, long, t_atom *) {}

constexpr kelvane_argument_record pay_out_arguments[] = {{"lengths", A_GIMME, nullptr}};

const MessageRow messages[] = {
    GETTER(KelvaneStepper, Position, "the length of rope paid out"),
    list_message_row("payOut", &pay_out, "Pays out each length of rope in turn.", pay_out_arguments),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(winch, messages);
}
