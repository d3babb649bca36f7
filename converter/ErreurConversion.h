// What the converter says when it will not write: a text it will not read (characters other than
// digits and one comma, no digit, too many digits; a third decimal in a sum; zero or a comma in a
// rank), or a lexicon it cannot use (unreadable, lacking a word the number needs, or holding a
// word that cannot be right, or changing while it is read). Message() says which, in French.
// At the bottom of the converter: every writing and every rule may refuse, and none of them
// needs the converter object for it.
#pragma once

#include <stdexcept>
#include <string>

class ErreurConversion : public std::runtime_error {
public:
    explicit ErreurConversion(std::u16string message);

    const std::u16string& Message() const noexcept { return message_; }

private:
    std::u16string message_;
};
