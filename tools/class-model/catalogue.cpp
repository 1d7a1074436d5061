// The one catalogue of examples, for the help patches of both hosts: what no registration can
// say (example arguments for messages that take names, texts or lists), and the rules that
// make the rest from the probe.
#include "class_model.h"

#include <maxapi.h>

#include <algorithm>
#include <cstring>

namespace kelvane_model {

namespace {

// Written for the simulated devices' limits. An example that needs another first comes after
// it here, and help patches click them in this order ("setServerPassword" names a server that
// "addServer" made; "setCharacterBitmap" draws into the cell "setFontSize" sized).
const std::vector<WrittenExample> examples = {
    {nullptr, "setDeviceLabel stage-left"},
    {nullptr, "setServerName studio"},
    {"KelvaneLCD", "setAutoFlush 1"},
    {"KelvaneLCD", "copy 0 0 0 0 20 10 40 20 0"},
    {"KelvaneLCD", "drawPixel 10 10 LCD_PIXEL_STATE_ON"},
    {"KelvaneLCD", "getFontSize LCD_FONT_6x8"},
    {"KelvaneLCD", "setFontSize LCD_FONT_USER2 3 5"},
    {"KelvaneLCD", "getMaxCharacters LCD_FONT_6x8"},
    {"KelvaneLCD", "setCharacterBitmap LCD_FONT_USER2 65 0 1 0 1 0 1 1 1 1 1 0 1 1 0 1"},
    // A text of several words is one quoted symbol.
    {"KelvaneLCD", "writeText LCD_FONT_6x8 1 1 \"Hello World\""},
    // Corner to corner of the 128x64 screen, and a frame a user can see.
    {"KelvaneLCD", "drawLine 0 0 127 63"},
    {"KelvaneLCD", "drawRect 70 10 120 50 0 0"},
    {"KelvaneLCD", "writeBitmap 0 20 4 4 1 0 0 1 0 1 1 0 0 1 1 0 1 0 0 1"},
    {"KelvaneRFID", "write 0a00bc1234 RFID_PROTOCOL_EM4100 0"},
    // No password is written into a patch: the user types it in place of "".
    {"KelvaneNet", "addServer studio 192.168.1.40 5661 \"\""},
    {"KelvaneNet", "setServerPassword studio \"\""},
    {"KelvaneNet", "disableServer studio"},
    {"KelvaneNet", "removeServer studio"},
};

const char *first_word_is(const char *text, const std::string &word)
{
    size_t n = word.size();
    return std::strncmp(text, word.c_str(), n) == 0 && (text[n] == ' ' || text[n] == '\0') ? text : nullptr;
}

const char *written_example(const std::string &external, const std::string &message)
{
    for (const WrittenExample &e : examples)
        if ((!e.external || external == e.external) && first_word_is(e.text, message))
            return e.text;
    return nullptr;
}

}  // namespace

bool example(const ClassModel &c, const Message &m, const Probe &probed, std::string &text)
{
    const std::string &n = m.name;
    if (const char *written = written_example(c.name, n)) {
        text = written;
        return true;
    }
    text = n;
    if (m.types.empty())
        return true;
    // An action on numbers alone gets small values: 1 for each long (a pixel, a line, a slot), 0.0 for a float.
    if (m.is_action()) {
        for (short type : m.types) {
            if (type != A_LONG && type != A_FLOAT)
                return false;
            text += type == A_LONG ? " 1" : " 0.0";
        }
        return true;
    }
    if (m.types.size() != 1 || !m.is_setter())
        return false;
    auto found = probed.values.find(m.reads_back);
    if (found == probed.values.end())
        return false;
    text += " " + found->second;
    return true;
}

std::vector<std::string> examples_in_order(const ClassModel &c, const std::vector<Message> &messages,
                                           const Probe &probed)
{
    std::vector<std::string> texts;
    auto add = [&](const std::string &text) {
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    };
    for (const Message &m : messages) {
        std::string text;
        if (!example(c, m, probed, text))
            continue;
        if (written_example(c.name, m.name))  // what its example needs first goes first
            for (const WrittenExample &e : examples) {
                if (e.text == text)
                    break;
                bool in_list = std::any_of(messages.begin(), messages.end(),
                                           [&](const Message &other) { return first_word_is(e.text, other.name); });
                if (e.external && c.name == e.external && in_list)
                    add(e.text);
            }
        add(text);
    }
    return texts;
}

const std::vector<WrittenExample> &written_examples() { return examples; }

}  // namespace kelvane_model
