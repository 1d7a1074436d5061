// Plays a patcher as a user would: opens it, which creates every box of every tab (the device
// objects through the headless host, against simulated devices that behave as in live mode, in
// the patch's own time: see wait in player.cpp), waits for the devices to attach, then on each tab clicks every message box top to bottom and left to right, and reports what went wrong: a box not
// created, a message not understood, a device call refused, a reply that reaches no display, a
// cord across a box, a box too narrow for its text, a tab larger than the screen it is for.
//
// Send and receive names are global, as in the host. The host's standard objects it knows: route (with its reject outlet),
// routepass (route keeping the selector), print, number and flonum
// boxes, toggles and umenus (played as a user drags or clicks them: a number box dragged up by
// 1 (a flonum by 0.1) from where it is or from the device's value, or down, or to an end of its
// minimum and maximum, to a value the device does not have;
// a toggle clicked, twice when the first click gives the device's value; a menu's first item the
// device does not have), the message boxes they feed not clicked by themselves; also number and flonum
// boxes, message boxes ("set ..." and the right inlet set them; other input fills $1..$9 and
// sends; "," separates messages, "; NAME ..." sends to receive NAME), send/s and receive/r, t and
// trigger (b i f s l a, and constants), prepend, tosymbol, p/patcher subpatchers with inlet and outlet
// boxes (ordered by their x), loadbang, delay, comment, panel, and pcontrol for "help NAME" (it
// opens NAME.maxhelp, found under the search path as the host finds a package's help patches, and
// the play records which; a name without one is a problem), and the receiver "max" for
// "showdoc NAME.maxref.xml", which opens a reference page (with a search path, one it holds). Any other class is made by the
// headless host; a class it does not know is a box not created. A display is a number or flonum
// box, or a message box given content by "set" or its right inlet; print does not count.
//
// A message box whose click is meant to be refused says so with an attribute of its own box
// record, the failure codes as the console prints them, blank-separated:
//     "kelvane_expected_failure": "0x1"
// Any "...() failed: (CODE) ..." line its click causes with one of those codes is then expected
// (the addressing setters an open channel refuses, a getter a local channel cannot answer), and
// a click that causes none of them is a problem: the mark would be stale. A refusal that depends
// on the world (a receiver without a fix yet, no tag in the field) is marked as possible instead:
//     "kelvane_possible_failure": "0x3c"
// a failure with one of its codes is then no problem, and neither is an answer.
#pragma once

#include "patcher.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace kelvane_docs {

// The box attribute naming the failure codes a message box's click is expected to cause.
constexpr const char *EXPECTED_FAILURE_ATTRIBUTE = "kelvane_expected_failure";
// The box attribute naming the failure codes a message box's click may cause.
constexpr const char *POSSIBLE_FAILURE_ATTRIBUTE = "kelvane_possible_failure";
// The box attribute of a data event's display on the first tab whose event only another tab's
// message causes (its value, as "setSensorType"): the first tab need not show it at work.
constexpr const char *EVENT_CAUSED_ELSEWHERE_ATTRIBUTE = "kelvane_event_caused_elsewhere";
// A comment beside a message box that quotes what its click posts: "... The console shows
// "adding server studio"." Each quoted line after it, in order, must be exactly what was posted.
constexpr const char *CONSOLE_SHOWS = "The console shows ";

// The largest tab the help is written for.
constexpr double TAB_MAX_WIDTH = 800, TAB_MAX_HEIGHT = 600;

enum class ProblemKind {
    Malformed,           // the file is no patcher
    BoxNotCreated,       // an unknown class or maxclass, or an object that refused its arguments
    NotUnderstood,       // a message, or its arguments, that the receiving object does not take
    Refused,             // a device call failed ("...() failed: (0x..) ...") and the box did not expect it
    ExpectedFailureMissing,  // a box marked as refused whose click caused no such failure
    ConsoleError,        // any other error or warning on the console
    NoDisplay,           // a reply or event of a device object reaches no number box nor a message box by "set"
    NoAttach,            // a device object did not attach in time
    BadCord,             // a cord from or to a box or port that is not there
    PortCount,           // a box drawn with another number of inlets or outlets than its object has
    CordCrossesBox,      // a cord passes over a box other than its two ends (panels excepted)
    BoxTooNarrow,        // a box narrower (a comment: smaller) than its text needs
    TabTooLarge,         // a tab's boxes reach past TAB_MAX_WIDTH x TAB_MAX_HEIGHT, or the tab bar past TAB_MAX_WIDTH
    OutsideTabs,         // a box on the top level of a tabbed patcher, where no tab shows it
    HelpNotFound,        // pcontrol was asked for a help patch the search path does not hold, or cannot read;
                         // or "; max showdoc NAME.maxref.xml" for a reference page it does not hold
    TabSetup,            // a tabbed patcher that shows its root patcher as a tab, a tab name of more or
                         // less than one symbol, or more tabs than MAX_TABS
    DisplayWraps,        // a display given a text wider than itself: the host would wrap it over the boxes below
    DisplayMixed,        // a display that shows what another tab's click caused: a tab's displays answer that tab
    SetterNoEffect,      // a setter clicked or driven by its control left what its getter (the box of the
                         // getter the record names, on the same tab, else on another) answers as it was: it
                         // set the value the device already had; an asynchronous one is asked until the
                         // device has finished, within async_wait_ms
    ConsoleNotAsQuoted,  // a click posted other lines than the comment beside its box quotes
    TextNotShown,        // a text field (a message box into [tosymbol]) whose text reached no device call,
                         // or left an LCD's screen as it was
    EventNotShown,       // a display of the first tab for a device object's data event with atoms (fed by a
                         // route outlet named after it) that showed nothing by the end of the tab, the player
                         // having waited up to event_wait_ms before its "stop"; a display marked with
                         // EVENT_CAUSED_ELSEWHERE_ATTRIBUTE aside
};

// Tabs of one idea each, and the "?" tab.
constexpr size_t MAX_TABS = 5;
const char *kind_name(ProblemKind kind);

struct PlayProblem {
    ProblemKind kind;
    std::string tab;   // the tab's name; "" for an untabbed patcher
    std::string box;   // the box id, "obj-7/obj-2" inside a subpatcher; "" for the tab itself
    std::string text;  // what was wrong
};
// `tab "basic": obj-3: TEXT` (without the tab for an untabbed patcher, without the box for the tab)
std::string describe(const PlayProblem &problem);

struct TabPlay {
    std::string name;
    // What each display of the tab shows once its boxes are clicked, by box id as in
    // PlayProblem::box: every number and flonum box, and every message box that was given
    // content by "set" or its right inlet.
    std::map<std::string, std::string> shown;
    // Console lines and print output, in order.
    std::vector<std::string> console;
    // The help patches pcontrol opened, by object name, in order.
    std::vector<std::string> opened_help;
    // The reference pages "; max showdoc FILE" opened, by file name, in order.
    std::vector<std::string> opened_docs;
};

struct PlayResult {
    std::vector<PlayProblem> problems;
    std::vector<TabPlay> tabs;  // in the order they were played
};

struct PlayOptions {
    std::string externals_dir;
    // Times of the patch's own clock, which moves only while the player waits: no wall-clock time.
    int attach_timeout_ms = 3000;  // for every device object of a tab to send "attach"
    int reply_wait_ms = 300;       // after each click, for replies, async completions and events
    int async_wait_ms = 2000;      // for an asynchronous setter's getter to answer the new value
    int event_wait_ms = 10000;     // on the first tab, before "stop", for every data event to reach its display
    std::vector<std::string> search_path;  // folders searched, with their subfolders, for help patches
    size_t max_tabs = MAX_TABS;            // more tabs are a fault of the patcher's setup
    // The marks of boxes kept outside the patch, {"TAB/BOX": {"kelvane_expected_failure": "0x1"}}
    // (BOX as in PlayProblem::box); a mark in the box's own record counts as well.
    nlohmann::json marks = nlohmann::json::object();
};

// Makes every tab's boxes at once, as the host opens a patcher, then clicks each tab in turn;
// frees the objects at the end. Takes the host's sinks and the simulated library's stepped mode
// while it plays, and puts back the line sink and deterministic mode afterwards: one player at
// a time.
PlayResult play_patcher(const Patcher &patcher, const PlayOptions &options);
// Same for a file; one Malformed problem when it cannot be read.
PlayResult play_patcher_file(const std::string &path, const PlayOptions &options);

// The checks that need no host: cords against boxes and ports, box sizes against their text, tab
// sizes, boxes outside the tabs. play_patcher makes them too.
std::vector<PlayProblem> check_layout(const Patcher &patcher, size_t max_tabs = MAX_TABS);

}  // namespace kelvane_docs
