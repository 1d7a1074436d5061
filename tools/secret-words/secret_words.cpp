/*
 * Masks the secret words of a message before it is shown. masked cuts the text at any NUL,
 * words_of splits it through the host, hidden decides word by word from the class's registered
 * messages and its external's record, and masked then overwrites the chosen ranges. When the
 * message can't be matched to what the class declares, the choice falls towards hiding more.
 */
#include "secret_words.h"

#include <maxhost.h>

#include <cstring>

namespace kelvane_secrets {

std::vector<Word> words_of(const std::string &text)
{
    struct Reading {
        const char *text;
        std::vector<Word> words;
    } reading{text.c_str(), {}};
    // The callback captures nothing, so it can pass as a plain function pointer; its state travels
    // through the context pointer instead.
    maxhost_split_words(
        reading.text,
        [](const char *word, size_t start, size_t end, short type, void *context) {
            auto *r = static_cast<Reading *>(context);
            r->words.push_back({word, start, end, type, r->text[start] == '"'});
        },
        &reading);
    return reading.words;
}

bool has_secrets(const char *class_name)
{
    const kelvane_external_record *record = class_name ? maxhost_class_record(class_name) : nullptr;
    return record && record->secret_count > 0;
}

std::vector<bool> hidden(const char *class_name, const std::vector<Word> &words)
{
    std::vector<bool> all(words.size(), true);
    if (!class_name)
        return all;
    std::vector<bool> none(words.size(), false);
    // The empty check also protects every words[0] below.
    if (words.empty() || !has_secrets(class_name))
        return none;
    int count = 0;
    const maxhost_message *messages = maxhost_class_messages(class_name, &count);
    const maxhost_message *target = nullptr;
    // An entry whose sole type is A_CANT doesn't count as a match, so such a name is hidden whole
    // like an unknown one.
    for (int i = 0; i < count; ++i)
        if (words[0].text == messages[i].name && !(messages[i].type_count == 1 && messages[i].types[0] == A_CANT))
            target = &messages[i];
    if (!target)
        return all;
    // Not null here: has_secrets has already found this record with at least one secret.
    const kelvane_external_record *record = maxhost_class_record(class_name);
    std::vector<bool> declared(words.size(), false);
    bool any = false;
    for (size_t i = 0; i < record->secret_count; ++i) {
        const kelvane_secret_argument &secret = record->secrets[i];
        if (!secret.message || words[0].text != secret.message || secret.position < 1)
            continue;
        // Set even when the position lies past the last word. If login takes two arguments and
        // position 2 is secret, "login bob" marks nothing, but the count check below then hides
        // bob.
        any = true;
        if (static_cast<size_t>(secret.position) < words.size())
            declared[static_cast<size_t>(secret.position)] = true;
    }
    if (!any)
        return none;
    std::vector<bool> arguments(words.size(), true);
    arguments[0] = false;
    // What the message takes: its record's arguments where it has them (a list message checks
    // its own), else the types it registered.
    std::vector<short> wanted(target->types, target->types + target->type_count);
    for (size_t i = 0; i < record->message_count; ++i)
        if (const kelvane_message_record &m = record->messages[i]; m.name && words[0].text == m.name && m.arguments) {
            wanted.clear();
            for (size_t a = 0; a < m.argument_count; ++a)
                wanted.push_back(m.arguments[a].type);
        }
    if (wanted.size() != words.size() - 1)
        return arguments;
    // A list message takes a number as its text where a text belongs.
    const bool list = target->type_count == 1 && target->types[0] == A_GIMME;
    for (size_t i = 1; i < words.size(); ++i) {
        const bool number = words[i].type != A_SYM;
        // Kinds other than A_SYM, A_LONG and A_FLOAT fit no word, so an undeclared word there
        // hides every argument.
        const short kind = wanted[i - 1];
        // A secret of any kind keeps its place: a numeric password is still the password.
        if (!declared[i] && !(kind == A_SYM ? !number || list : (kind == A_LONG || kind == A_FLOAT) && number))
            return arguments;
    }
    return declared;
}

std::string masked(const char *class_name, const std::string &text)
{
    std::string shown(text.c_str());
    const std::vector<Word> words = words_of(shown);
    const std::vector<bool> hide = hidden(class_name, words);
    // The range includes any quotes, so a hidden "a b" becomes *** without them.
    for (size_t i = words.size(); i-- > 0;)  // from the last, so that earlier offsets hold
        if (hide[i])
            shown.replace(words[i].start, words[i].end - words[i].start, "***");
    return shown;
}

}  // namespace kelvane_secrets
