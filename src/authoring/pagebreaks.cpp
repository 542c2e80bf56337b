#include "authoring/pagebreaks.h"

namespace sorvek {
namespace {

// Follows the tags of a text one character at a time: where a tag is open, and where a quoted
// attribute value of it is. A "<" starts a tag only before a letter, "/" or "!".
class TagState {
public:
    void step(QStringView text, qsizetype i)
    {
        const QChar c = text.at(i);
        if (quote_ != QChar()) {
            if (c == quote_)
                quote_ = QChar();
        } else if (inTag_) {
            if (c == u'>')
                inTag_ = false;
            else if (c == u'"' || c == u'\'')
                quote_ = c;
        } else if (c == u'<' && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            inTag_ = (next >= u'A' && next <= u'Z') || (next >= u'a' && next <= u'z') || next == u'/' || next == u'!';
        }
    }
    bool inTag() const { return inTag_; }
    bool inQuotes() const { return quote_ != QChar(); }

private:
    bool inTag_ = false;
    QChar quote_;
};

// A "<BR" tag (any case) at i: a line starts after it, and a source line break there shows as nothing.
bool isBreakTag(QStringView text, qsizetype i)
{
    const QStringView rest = text.sliced(i);
    return rest.size() >= 3 && rest.at(0) == u'<' && rest.sliced(1, 2).compare(u"br", Qt::CaseInsensitive) == 0
        && (rest.size() == 3 || !rest.at(3).isLetterOrNumber());
}

char32_t codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    if (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(i - 1), c);
    return c.unicode();
}

// East Asian wide, full-width or half-width, and not Hangul: between two such characters a
// browser drops a source line break (Japanese runs on without a blank); anywhere else it shows
// one as a blank.
bool isEastAsianWide(char32_t u)
{
    const bool hangul = (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F) || (u >= 0xAC00 && u <= 0xD7A3)
        || (u >= 0xFFA0 && u <= 0xFFDC);
    return !hangul
        && ((u >= 0x2E80 && u <= 0x303E) || (u >= 0x3041 && u <= 0x33FF) || (u >= 0x3400 && u <= 0x4DBF)
            || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xA000 && u <= 0xA4CF) || (u >= 0xF900 && u <= 0xFAFF)
            || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF) || (u >= 0x20000 && u <= 0x3FFFD));
}

bool isBlank(char32_t u)
{
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == u'\f';
}

// The first character shown after from, past any tags; 0 at the end or after a BR tag.
char32_t shownCharAfter(QStringView text, qsizetype from, TagState state)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const bool wasInTag = state.inTag();
        state.step(text, i);
        if (!wasInTag && !state.inTag())
            return codePointAt(text, i);
        if (!wasInTag && isBreakTag(text, i))
            return 0;
    }
    return 0;
}

// Whether a source line break between the shown characters before and after it shows as a blank.
bool breakShowsAsBlank(char32_t before, char32_t after)
{
    if (before == 0 || after == 0 || isBlank(before) || isBlank(after))
        return false; // at a line's start or end, or next to a blank, it collapses away
    return !(isEastAsianWide(before) && isEastAsianWide(after));
}

} // namespace

QString cellTextFromPage(QStringView html)
{
    return html.toString().replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"));
}

QString flowTextFromPage(QStringView html)
{
    // The source's line breaks go, as a browser shows them: between Japanese characters as
    // nothing, between words as one blank. Inside a tag a line break separates two attributes and
    // becomes a blank; inside a quoted attribute value it is part of the value and stays.
    QString text;
    text.reserve(html.size());
    TagState state;
    char32_t shownBefore = 0; // the last character shown, 0 at a line's start
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c == u'\r' && i + 1 < html.size() && html.at(i + 1) == u'\n' && !state.inQuotes()) {
            if (state.inTag()) {
                text += u' ';
            } else if (breakShowsAsBlank(shownBefore, shownCharAfter(html, i + 2, state))) {
                text += u' ';
                shownBefore = u' ';
            }
            ++i;
            continue;
        }
        const bool wasInTag = state.inTag();
        state.step(html, i);
        if (!wasInTag && !state.inTag())
            shownBefore = codePointAt(html, i);
        else if (!wasInTag && isBreakTag(html, i))
            shownBefore = 0;
        text += c;
    }
    return text.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"));
}

QString memoTextToPage(QStringView memo)
{
    QString page;
    page.reserve(memo.size());
    TagState state;
    for (qsizetype i = 0; i < memo.size(); ++i) {
        const QChar c = memo.at(i);
        if ((c == u'\r' || c == u'\n') && !state.inQuotes()) {
            page += QStringLiteral("<BR>");
            if (c == u'\r' && i + 1 < memo.size() && memo.at(i + 1) == u'\n')
                ++i;
        } else {
            state.step(memo, i);
            page += c;
        }
    }
    return page;
}

} // namespace sorvek
