// What every external does with its rows besides handling messages: registers them, records
// them, and answers the host's "assist" from the record.
#include "external.h"

#include <cstring>

namespace kelvane {

namespace {

void assist(void *, void *, long io, long index, char *text)
{
    const kelvane_external_record &record = kelvane_external_info;
    const char *const *texts = nullptr;
    size_t count = 0;
    if (io == MAXAPI_ASSIST_INLET)
        texts = record.inlets, count = record.inlet_count;
    else if (io == MAXAPI_ASSIST_OUTLET)
        texts = record.outlets, count = record.outlet_count;
    // Nothing is written for an inlet or outlet the object does not have.
    if (!text || !texts || index < 0 || static_cast<size_t>(index) >= count || !texts[index])
        return;
    format_text(text, ASSIST_TEXT_SIZE, "%s", texts[index]);
}

}  // namespace

void add_method(t_class *c, const MessageRow &row)
{
    const short *t = row.types;
    size_t n = 0;
    while (n < 6 && t[n] != A_NOTHING)
        ++n;
    switch (n) {
    case 0: class_addmethod(c, row.function, row.name, 0); break;
    case 1: class_addmethod(c, row.function, row.name, t[0], 0); break;
    case 2: class_addmethod(c, row.function, row.name, t[0], t[1], 0); break;
    case 3: class_addmethod(c, row.function, row.name, t[0], t[1], t[2], 0); break;
    case 4: class_addmethod(c, row.function, row.name, t[0], t[1], t[2], t[3], 0); break;
    case 5: class_addmethod(c, row.function, row.name, t[0], t[1], t[2], t[3], t[4], 0); break;
    default: class_addmethod(c, row.function, row.name, t[0], t[1], t[2], t[3], t[4], t[5], 0); break;
    }
}

void add_messages(t_class *c, const MessageRow *rows, size_t count, kelvane_message_record *records)
{
    for (size_t i = 0; i < count; ++i) {
        add_method(c, rows[i]);
        records[i] = record_of(rows[i]);
    }
}

void append_text(char *out, size_t size, const char *text)
{
    size_t used = std::strlen(out);
    size_t length = std::strlen(text);
    if (used + 1 >= size)
        return;
    if (length > size - 1 - used)
        length = size - 1 - used;
    std::memcpy(out + used, text, length);
    out[used + length] = '\0';
}

void list_messages(char *out, size_t size, const char *lead, const MessageRow *rows, size_t count, const char *ending)
{
    if (size == 0)
        return;
    static const char cut[] = "...";
    const size_t reserve = std::strlen(ending) + sizeof ", " - 1 + sizeof cut - 1;
    out[0] = '\0';
    append_text(out, size, lead);
    for (size_t i = 0; i < count; ++i) {
        const char *separator = i == 0 ? "" : ", ";
        // Room for this name and, should the next not fit, the cut and the ending.
        if (std::strlen(out) + std::strlen(separator) + std::strlen(rows[i].name) + reserve >= size) {
            append_text(out, size, separator);
            append_text(out, size, cut);
            break;
        }
        append_text(out, size, separator);
        append_text(out, size, rows[i].name);
    }
    append_text(out, size, ending);
}

void add_assist(t_class *c) { class_addmethod(c, as_method(&assist), "assist", A_CANT, 0); }

}  // namespace kelvane
