// The campaign counter's "plus one": exact decimal arithmetic on the typed
// text, so any number of digits works and nothing is lost to rounding.
//
// Accepted as a decimal number: optional blanks (spaces, tabs) around it, an
// optional sign '+' or '-', then digits with an optional fraction
// ("12", "1.5", "5.", ".5"). Anything else - empty text, letters, exponents
// ("1e3"), thousands separators, a comma as decimal mark - is not a number.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "editor/settings/startup_settings.h"

namespace zindle {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct Decimal {
    bool negative = false;
    std::string digits;     // integer and fraction digits together, most significant first
    std::size_t scale = 0;  // how many of `digits` are fraction digits
};

std::optional<Decimal> ParseDecimal(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;

    Decimal number;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    std::size_t integerDigits = 0;
    while (i < end && IsDigit(text[i])) {
        number.digits += text[i++];
        ++integerDigits;
    }
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && IsDigit(text[i])) {
            number.digits += text[i++];
            ++number.scale;
        }
    }
    if (i != end || number.digits.empty()) return std::nullopt;
    return number;
}

// Magnitudes as digit strings of equal length.
int Compare(const std::string& a, const std::string& b) { return a.compare(b); }

std::string Add(const std::string& a, const std::string& b) {
    std::string sum(a.size(), '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int d = (a[i] - '0') + (b[i] - '0') + carry;
        sum[i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    return carry ? "1" + sum : sum;
}

// a - b with a >= b.
std::string Subtract(const std::string& a, const std::string& b) {
    std::string difference(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int d = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = d < 0;
        difference[i] = static_cast<char>('0' + (d + 10) % 10);
    }
    return difference;
}

// Shortest form: no leading zeros in the integer part (a lone "0" stays), no
// trailing fraction zeros, no decimal point without fraction, no "-0".
std::string Format(bool negative, std::string digits, std::size_t scale) {
    if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
    std::string integer = digits.substr(0, digits.size() - scale);
    std::string fraction = digits.substr(digits.size() - scale);

    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    fraction.erase(fraction.find_last_not_of('0') + 1);

    std::string text = fraction.empty() ? integer : integer + "." + fraction;
    if (negative && text != "0") text.insert(0, "-");
    return text;
}

}  // namespace

std::optional<std::string> AdvanceCampaignCounter(const std::string& counter) {
    std::optional<Decimal> number = ParseDecimal(counter);
    if (!number) return std::nullopt;

    // Work on whole numbers scaled by 10^scale, all of one width.
    std::string one = "1" + std::string(number->scale, '0');
    std::size_t width = std::max(one.size(), number->digits.size());
    std::string magnitude = std::string(width - number->digits.size(), '0') + number->digits;
    one.insert(0, width - one.size(), '0');

    if (!number->negative) return Format(false, Add(magnitude, one), number->scale);
    if (Compare(magnitude, one) >= 0) return Format(true, Subtract(magnitude, one), number->scale);
    return Format(false, Subtract(one, magnitude), number->scale);
}

}  // namespace zindle
