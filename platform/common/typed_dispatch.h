// Calls a typed method with exactly the parameter types its type codes name. One function is
// stamped out per sequence of codes, so no call goes through a wrong function type. Shared by
// every host we build; `Types` names the host's long and symbol types and its three codes.
#pragma once

namespace kelvane {

constexpr int kMaxTypedArgs = 6;

// One argument on its way to a typed method, already converted to its parameter type.
template <class Types>
union TypedArg {
    typename Types::Long l;
    double d;
    typename Types::Symbol *s;
};

template <class Types, int Depth = 0, class Function, class... Done>
void dispatch_typed(Function m, const short *codes, int count, const TypedArg<Types> *args, Done... done)
{
    if constexpr (Depth < kMaxTypedArgs) {
        if (count > 0) {
            switch (codes[0]) {
            case Types::kLong: return dispatch_typed<Types, Depth + 1>(m, codes + 1, count - 1, args + 1, done..., args[0].l);
            case Types::kFloat: return dispatch_typed<Types, Depth + 1>(m, codes + 1, count - 1, args + 1, done..., args[0].d);
            case Types::kSymbol: return dispatch_typed<Types, Depth + 1>(m, codes + 1, count - 1, args + 1, done..., args[0].s);
            default: return;
            }
        }
    }
    reinterpret_cast<void (*)(Done...)>(reinterpret_cast<void (*)()>(m))(done...);
}

}  // namespace kelvane
