#include "field_values.h"

#include "text_encoding.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace velmora {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Reads exactly `count` digits at `at`.
std::optional<int> Number(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr std::array<std::string_view, 12> kMonthsGenitive = {
    "января", "февраля", "марта", "апреля", "мая", "июня",
    "июля", "августа", "сентября", "октября", "ноября", "декабря"};

}  // namespace

bool IsValidBusinessId(std::string_view digits)
{
    if (digits.size() != 12 || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return false;
    auto checkSum = [digits](int firstWeight) {
        int sum = 0;
        for (int i = 0; i < 11; ++i) {
            const int weight = (firstWeight + i - 1) % 11 + 1;
            sum += (digits[i] - '0') * weight;
        }
        return sum % 11;
    };
    int check = checkSum(1);
    if (check == 10)
        check = checkSum(3);
    return check != 10 && check == digits[11] - '0';
}

bool IsValidIban(std::string_view iban)
{
    std::string compact;
    for (char c : iban) {
        if (c == ' ')
            continue;
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
        compact += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (compact.size() != 20 || compact.compare(0, 2, "KZ") != 0 || !IsDigit(compact[2]) || !IsDigit(compact[3]))
        return false;
    // The country and check digits move to the end; letters count as 10..35.
    std::rotate(compact.begin(), compact.begin() + 4, compact.end());
    int remainder = 0;
    for (char c : compact) {
        const int value = IsDigit(c) ? c - '0' : c - 'A' + 10;
        remainder = (remainder * (value >= 10 ? 100 : 10) + value) % 97;
    }
    return remainder == 1;
}

std::optional<std::string> FormatDocumentDate(std::string_view date)
{
    date = Trim(date);
    std::optional<int> day, month, year;
    if (date.size() == 10 && date[2] == '.' && date[5] == '.') {
        day = Number(date, 0, 2), month = Number(date, 3, 2), year = Number(date, 6, 4);
    } else if (date.size() == 10 && date[4] == '-' && date[7] == '-') {
        year = Number(date, 0, 4), month = Number(date, 5, 2), day = Number(date, 8, 2);
    }
    if (!day || !month || !year || *month < 1 || *month > 12 || *day < 1 || *year < 1900)
        return std::nullopt;
    constexpr std::array<int, 12> length = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int days = length[*month - 1] + (*month == 2 && IsLeapYear(*year) ? 1 : 0);
    if (*day > days)
        return std::nullopt;
    std::string text = "«";
    text += std::to_string(*day / 10) + std::to_string(*day % 10);
    text += "» ";
    text += kMonthsGenitive[*month - 1];
    text += " " + std::to_string(*year) + " г.";
    return text;
}

std::string NextDocumentNumber(std::string_view last)
{
    last = Trim(last);
    if (last.empty())
        return "1";
    const auto end = last.find_last_of("0123456789");
    if (end == std::string_view::npos)
        return std::string(last);
    auto begin = end;
    while (begin > 0 && IsDigit(last[begin - 1]))
        --begin;
    std::string digits(last.substr(begin, end + 1 - begin));
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
        digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[static_cast<std::size_t>(i)];
    return std::string(last.substr(0, begin)) + digits + std::string(last.substr(end + 1));
}

bool LooksLikeDate(std::string_view date)
{
    date = Trim(date);
    const bool dotted = date.size() == 10 && date[2] == '.' && date[5] == '.' && Number(date, 0, 2)
                        && Number(date, 3, 2) && Number(date, 6, 4);
    const bool iso = date.size() == 10 && date[4] == '-' && date[7] == '-' && Number(date, 0, 4)
                     && Number(date, 5, 2) && Number(date, 8, 2);
    return dotted || iso;
}

namespace {

// 8,8E+11 or 8.8e11: how a spreadsheet shows a long number it took for a figure.
bool IsExponentForm(std::string_view value)
{
    const auto e = value.find_first_of("eE");
    if (e == std::string_view::npos || e == 0 || e + 1 >= value.size())
        return false;
    const auto mantissa = value.substr(0, e);
    auto exponent = value.substr(e + 1);
    if (exponent.front() == '+')
        exponent.remove_prefix(1);
    const bool digitsOnly = !exponent.empty() && std::all_of(exponent.begin(), exponent.end(), IsDigit);
    return digitsOnly && std::all_of(mantissa.begin(), mantissa.end(), [](char c) { return IsDigit(c) || c == ',' || c == '.'; });
}

bool IsAmount(std::string_view value)
{
    bool decimal = false, digits = false;
    int after = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (IsDigit(c)) {
            digits = true;
            after += decimal;
        } else if ((c == ',' || c == '.') && digits && !decimal) {
            decimal = true;
        } else if (c == ' ') {
            continue;
        } else if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < value.size()
                   && static_cast<unsigned char>(value[i + 1]) == 0xA0) {
            ++i;
        } else {
            return false;
        }
    }
    return digits && (!decimal || (after >= 1 && after <= 2));
}

}  // namespace

std::string PrepareFieldValue(const FieldDefinition& field, std::string_view raw)
{
    const std::string name(field.name);
    const auto decoded = DecodeUtf8(raw);
    if (!decoded)
        throw FieldError(FieldError::Cause::InvalidText, name, "Field " + name + ": the value is not UTF-8 text");
    for (char32_t c : *decoded)
        if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7F)
            throw FieldError(FieldError::Cause::InvalidText, name,
                             "Field " + name + ": the value holds a control character");
    const std::string_view value = Trim(raw);
    if (value.empty())
        return {};
    const std::string shown(value);
    switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::PersonName:
    case FieldKind::Position:
        return shown;
    case FieldKind::Amount:
        if (IsAmount(value))
            return shown;
        throw FieldError(FieldError::Cause::InvalidAmount, name,
                         "Field " + name + ": \"" + shown + "\" is not a sum of money (digits, a decimal comma)");
    case FieldKind::Choice:
        for (std::string_view yes : {"1", "x", "X", "х", "Х", "да", "Да", "ДА", "yes", "☒", "✓", "v", "V", "+"})
            if (value == yes)
                return "☒";
        return "☐";
    case FieldKind::Date:
        if (auto date = FormatDocumentDate(value))
            return *date;
        if (LooksLikeDate(value))
            throw FieldError(FieldError::Cause::NoSuchDate, name,
                             "Field " + name + ": " + shown + " — there is no such day in the calendar", shown);
        throw FieldError(FieldError::Cause::InvalidDate, name,
                         "Field " + name + ": \"" + shown + "\" is not a date (DD.MM.YYYY)");
    case FieldKind::BusinessId:
        if (IsValidBusinessId(value))
            return shown;
        if (value.size() == 11 && std::all_of(value.begin(), value.end(), IsDigit))
            throw FieldError(FieldError::Cause::LostLeadingZero, name,
                             "Field " + name + ": \"" + shown + "\" has 11 digits; its leading zero was lost "
                             "(format the column as text in the spreadsheet)", shown);
        if (IsExponentForm(value))
            throw FieldError(FieldError::Cause::ExponentNumber, name,
                             "Field " + name + ": \"" + shown + "\" is a number in exponent form; the spreadsheet "
                             "lost its digits (format the column as text)", shown);
        throw FieldError(FieldError::Cause::InvalidBusinessId, name,
                         "Field " + name + ": \"" + shown
                             + "\" is not a valid BIN/IIN (12 digits with a correct check digit)");
    case FieldKind::Iban:
        if (IsValidIban(value))
            return shown;
        throw FieldError(FieldError::Cause::InvalidIban, name,
                         "Field " + name + ": \"" + shown + "\" is not a valid IBAN (KZ and 18 characters)");
    case FieldKind::Email: {
        const auto at = value.find('@');
        const bool plausible = at != std::string_view::npos && at > 0 && value.find('@', at + 1) == std::string_view::npos
                               && value.find('.', at + 2) != std::string_view::npos && value.back() != '.'
                               && value.find(' ') == std::string_view::npos;
        if (plausible)
            return shown;
        throw FieldError(FieldError::Cause::InvalidEmail, name,
                         "Field " + name + ": \"" + shown + "\" is not an e-mail address");
    }
    }
    return shown;
}

}  // namespace velmora
