// What a patch may send that makes no sense: each gets its documented answer or a clear console
// line, a text from the patch is shown as data, and nothing crashes. The cases the fuzz targets
// found are at the end of the table.
#include "console_capture.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Atom {
    enum { Long, Float, Sym } type;
    t_atom_long l = 0;
    double f = 0;
    const char *s = "";
};
Atom L(t_atom_long v) { return {Atom::Long, v}; }
Atom F(double v) { return {Atom::Float, 0, v}; }
Atom S(const char *v) { return {Atom::Sym, 0, 0, v}; }

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
const std::string long_text(300, 'W');

struct Case {
    const char *topic;
    const char *box;
    const char *message;
    std::vector<Atom> args;
    std::string says;  // a console line that must appear ("" where none may)
};

const Case cases[] = {
    {"symbol for a float", "KelvaneDigitalOutput", "setDutyCycle", {S("abc")},
     "error: KelvaneDigitalOutput: bad arguments for message \"setDutyCycle\""},
    {"symbol for a long", "KelvaneDigitalOutput", "setState", {S("on")},
     "error: KelvaneDigitalOutput: bad arguments for message \"setState\""},
    {"NaN for a float", "KelvaneDigitalOutput", "setDutyCycle", {F(NaN)},
     "post: KelvaneDigitalOutput_setDutyCycle() failed: (0x33) Value out of range"},
    {"infinity for a float", "KelvaneDigitalOutput", "setDutyCycle", {F(Inf)},
     "post: KelvaneDigitalOutput_setDutyCycle() failed: (0x33) Value out of range"},
    {"NaN for a long", "KelvaneDigitalOutput", "setState", {F(NaN)},
     "error: KelvaneDigitalOutput: setState: not a number (NaN) where an integer belongs: not sent"},
    {"infinity for a long", "KelvaneVoltageInput", "setDataInterval", {F(-Inf)}, "warning: "},
    {"no argument for a list", "KelvaneLCD", "writeBitmap", {}, "error: Wrong number of arguments for writeBitmap"},
    {"empty copy", "KelvaneLCD", "copy", {}, "error: Wrong number of arguments for copy"},
    {"float in a list", "KelvaneLCD", "copy", {L(0), L(0), L(0), L(0), L(1), L(1), L(0), L(0), F(1)},
     "error: Invalid argument types for copy"},
    {"over-long text is cut, not refused", "KelvaneLCD", "writeText", {S("LCD_FONT_6x8"), L(0), L(0), S(long_text.c_str())}, ""},
    {"format in a text", "KelvaneLCD", "writeText", {S("LCD_FONT_6x8"), L(0), L(0), S("%s%n%x")}, ""},
    {"format in a font name", "KelvaneLCD", "drawPixel", {L(1), L(1), S("%s%n")},
     "post: KelvaneLCD_drawPixel() failed: (0x37) Not a valid value of the enumeration"},
    {"format in a server name", "KelvaneNet", "removeServer", {S("%s%n%s")},
     "post: failed to remove server %s%n%s: 0x2"},
    {"format in a tag", "KelvaneRFID", "write", {S("%n%s%n"), S("RFID_PROTOCOL_EM4100"), L(0)},
     "post: KelvaneRFID_write() failed: (0x2) No such entity"},
    // Found by the net_messages fuzz target: a handler typed with its record was called through
    // the host's void* signature (undefined behaviour, reported by clang's function check).
    {"network message with any words", "KelvaneNet", "removeServer", {S("iost%s%nudio-q")},
     "post: removing server iost%s%nudio-q"},
};

}  // namespace

TEST(BadInput, EachGetsItsAnswerAndTextsStayData)
{
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    kvsim_set_live(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.message + ": " + c.topic);
        kvsim_reset();
        ConsoleCapture console;
        maxhost_object *object = maxhost_create("x", c.box);
        ASSERT_NE(object, nullptr);
        char why[128];
        if (std::string(c.box) != "KelvaneNet") {
            ASSERT_EQ(kvsim_attach(kvsim_next_channel_id() - 1, why, sizeof why), 0) << why;
        }
        std::vector<t_atom> atoms(c.args.size());
        for (size_t i = 0; i < atoms.size(); ++i) {
            const Atom &a = c.args[i];
            if (a.type == Atom::Long)
                atom_setlong(&atoms[i], a.l);
            else if (a.type == Atom::Float)
                atom_setfloat(&atoms[i], a.f);
            else
                atom_setsym(&atoms[i], gensym(a.s));
        }
        console.lines.clear();
        maxhost_send_atoms(object, c.message, static_cast<long>(atoms.size()), atoms.empty() ? nullptr : atoms.data());
        if (c.says.empty())
            EXPECT_TRUE(console.lines.empty()) << console.lines.front();
        else
            EXPECT_TRUE(console.has(c.says)) << "no line with: " << c.says;
        maxhost_free(object);
    }
    kvsim_reset();
}

namespace {

// A row of tests/host_core/bad_inputs.txt: a box, a message and the lines the host writes about it.
struct TableRow {
    int line;
    std::string box, message;
    std::vector<std::string> says;
};

std::string trimmed(const std::string &text)
{
    size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string replaced(std::string text, const std::string &name, const std::string &value)
{
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
    return text;
}

std::vector<TableRow> bad_inputs_table()
{
    std::ifstream file(KELVANE_BAD_INPUTS);
    std::vector<TableRow> rows;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        if (trimmed(text).empty() || text[0] == '#')
            continue;
        std::vector<std::string> columns;
        std::stringstream in(text);
        for (std::string column; std::getline(in, column, '|');)
            columns.push_back(trimmed(column));
        TableRow row{line, columns.at(0), columns.at(1), {}};
        for (size_t i = 2; i < columns.size(); ++i) {
            std::string says = replaced(columns[i], "LONG_MAX", std::to_string(std::numeric_limits<t_atom_long>::max()));
            row.says.push_back(replaced(says, "LONG_MIN", std::to_string(std::numeric_limits<t_atom_long>::min())));
        }
        rows.push_back(row);
    }
    return rows;
}

// A word as a patch's number or text: "nan" is NaN, as in Pure Data.
t_atom atom_of(const std::string &word)
{
    t_atom a{};
    char *end = nullptr;
    long long whole = std::strtoll(word.c_str(), &end, 10);
    if (*end == '\0') {
        atom_setlong(&a, static_cast<t_atom_long>(whole));
        return a;
    }
    double number = std::strtod(word.c_str(), &end);
    if (*end == '\0')
        atom_setfloat(&a, number);
    else
        atom_setsym(&a, gensym(word.c_str()));
    return a;
}

bool device_refusal(const std::string &line)
{
    return line.find(" failed: (0x") != std::string::npos;
}

}  // namespace

// The table Pure Data's test runs too: the same lines from this host.
TEST(BadInput, BothHostsAnswerAlike)
{
    const std::vector<TableRow> rows = bad_inputs_table();
    ASSERT_GE(rows.size(), 10u) << KELVANE_BAD_INPUTS;
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    kvsim_set_live(0);
    kvsim_reset();
    for (const TableRow &row : rows) {
        SCOPED_TRACE("bad_inputs.txt:" + std::to_string(row.line) + ": " + row.message);
        ConsoleCapture console;
        maxhost_object *object = maxhost_create("x", row.box.c_str());
        ASSERT_NE(object, nullptr);
        std::stringstream words(row.message);
        std::string selector;
        words >> selector;
        std::vector<t_atom> atoms;
        for (std::string word; words >> word;)
            atoms.push_back(atom_of(word));
        console.lines.clear();
        maxhost_send_atoms(object, selector.c_str(), static_cast<long>(atoms.size()), atoms.empty() ? nullptr : atoms.data());
        std::vector<std::string> said;
        for (const std::string &line : console.lines)
            if ((line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0) && !device_refusal(line))
                said.push_back(line);
        EXPECT_EQ(said, row.says);
        maxhost_free(object);
    }
    kvsim_reset();
}
