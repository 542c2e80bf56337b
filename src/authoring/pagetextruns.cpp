#include "authoring/pagetextruns.h"

#include "authoring/forwardfinder.h"
#include "authoring/pageformat.h"

#include <algorithm>
#include <iterator>

namespace sorvek {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNameChar(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

constexpr const char16_t *kHoldingElements[] = {u"SCRIPT", u"STYLE", u"TEXTAREA", u"SELECT"};
constexpr qsizetype kSelect = 3;

// Reads a page once from the front. Every search for a partner (a closing quote, an end tag, the
// next drop-down) goes forward from the last, so a page of openers never closed is still read in
// one pass.
class RunScanner {
public:
    explicit RunScanner(QStringView page)
        : page_(page)
        , doubleQuotes_(page, u"\"")
        , singleQuotes_(page, u"'")
        , endTags_{{page, u"</SCRIPT", Qt::CaseInsensitive},
                   {page, u"</STYLE", Qt::CaseInsensitive},
                   {page, u"</TEXTAREA", Qt::CaseInsensitive},
                   {page, u"</SELECT", Qt::CaseInsensitive}}
        , selects_(page, u"<SELECT", Qt::CaseInsensitive)
    {
        qsizetype pos = 0;
        while (const auto block = pageformat::findGeneratedBlock(page, pos)) {
            blocks_.append(*block);
            pos = block->end;
        }
    }

    QList<PageRun> runs()
    {
        qsizetype text = 0; // where the current text run began
        qsizetype pos = 0;
        while ((pos = page_.indexOf(u'<', pos)) >= 0) {
            const auto [kind, end] = runAt(pos);
            if (end < 0) { // a "<" that starts no tag is text
                ++pos;
                continue;
            }
            add(PageRun::Kind::Text, text, pos);
            add(kind, pos, end);
            text = pos = end;
        }
        add(PageRun::Kind::Text, text, page_.size());
        return std::move(runs_);
    }

private:
    struct Found {
        PageRun::Kind kind = PageRun::Kind::Tag;
        qsizetype end = -1; // -1: no run starts here
    };

    Found runAt(qsizetype lt)
    {
        const QStringView rest = page_.sliced(lt);
        while (block_ < blocks_.size() && blocks_.at(block_).start < lt)
            ++block_;
        if (block_ < blocks_.size() && blocks_.at(block_).start == lt)
            return {PageRun::Kind::HeldBack, blocks_.at(block_).end};
        if (rest.startsWith(u"<!--")) {
            const qsizetype close = page_.indexOf(u"-->", lt + 4);
            return {PageRun::Kind::HeldBack, close < 0 ? page_.size() : close + 3};
        }
        if (rest.size() < 2)
            return {};
        if (rest.at(1) == u'!' || rest.at(1) == u'?' || rest.at(1) == u'/')
            return {PageRun::Kind::Tag, tagEnd(lt)};
        if (!isAsciiLetter(rest.at(1)))
            return {};
        qsizetype nameEnd = 1;
        while (nameEnd < rest.size() && isNameChar(rest.at(nameEnd)))
            ++nameEnd;
        const QStringView name = rest.sliced(1, nameEnd - 1);
        const qsizetype end = tagEnd(lt);
        for (qsizetype k = 0; k < qsizetype(std::size(kHoldingElements)); ++k) {
            if (name.compare(QStringView(kHoldingElements[k]), Qt::CaseInsensitive) == 0)
                return {PageRun::Kind::HeldBack, elementEnd(end, k)};
        }
        return {PageRun::Kind::Tag, end};
    }

    // One past the ">" that ends the tag starting at lt. A quote right after "=" opens an
    // attribute value that may hold ">"; a quote never closed is read as a plain character.
    qsizetype tagEnd(qsizetype lt)
    {
        QChar lastBeforeBlank;
        for (qsizetype k = lt + 1; k < page_.size(); ++k) {
            const QChar c = page_.at(k);
            if (c == u'>')
                return k + 1;
            if ((c == u'"' || c == u'\'') && lastBeforeBlank == u'=') {
                const qsizetype close = (c == u'"' ? doubleQuotes_ : singleQuotes_).indexFrom(k + 1);
                if (close >= 0)
                    k = close;
            }
            if (!c.isSpace())
                lastBeforeBlank = c;
        }
        return page_.size();
    }

    // Where the element k whose start tag ends at from ends: one past the ">" of its end tag, or
    // the end of the page. A SELECT also ends where the next one starts, as a browser ends it.
    qsizetype elementEnd(qsizetype from, qsizetype k)
    {
        const qsizetype endTagSize = QStringView(kHoldingElements[k]).size() + 2;
        qsizetype end = page_.size();
        for (qsizetype at = endTags_[k].indexFrom(from); at >= 0; at = endTags_[k].indexFrom(at + endTagSize)) {
            if (at + endTagSize >= page_.size() || !isNameChar(page_.at(at + endTagSize))) {
                end = tagEnd(at);
                break;
            }
        }
        if (k == kSelect) {
            for (qsizetype at = selects_.indexFrom(from); at >= 0 && at < end; at = selects_.indexFrom(at + 7)) {
                if (at + 7 >= page_.size() || !isNameChar(page_.at(at + 7)))
                    return at;
            }
        }
        return end;
    }

    void add(PageRun::Kind kind, qsizetype start, qsizetype end)
    {
        if (end > start)
            runs_.append({kind, start, end});
    }

    QStringView page_;
    ForwardFinder doubleQuotes_;
    ForwardFinder singleQuotes_;
    ForwardFinder endTags_[std::size(kHoldingElements)];
    ForwardFinder selects_;
    QList<pageformat::Span> blocks_;
    qsizetype block_ = 0;
    QList<PageRun> runs_;
};

} // namespace

QList<PageRun> splitPageRuns(QStringView page)
{
    return RunScanner(page).runs();
}

QString rewriteTextRuns(QStringView page, const std::function<QString(QStringView)> &rewrite)
{
    QString out;
    out.reserve(page.size());
    for (const PageRun &run : splitPageRuns(page)) {
        const QStringView part = page.sliced(run.start, run.end - run.start);
        if (run.kind == PageRun::Kind::Text)
            out += rewrite(part);
        else
            out += part;
    }
    return out;
}

bool insideHeldBack(const QList<PageRun> &runs, qsizetype at)
{
    const auto after = std::upper_bound(runs.begin(), runs.end(), at,
                                        [](qsizetype place, const PageRun &run) { return place < run.start; });
    if (after == runs.begin())
        return false;
    const PageRun &run = *(after - 1);
    return run.kind == PageRun::Kind::HeldBack && at > run.start && at < run.end;
}

} // namespace sorvek
