#include "authoring/pagewriter.h"

#include "authoring/concat.h"
#include "authoring/pagebreaks.h"
#include "authoring/pageformat.h"
#include "authoring/pagetitle.h"
#include "authoring/styleblock.h"
#include "authoring/tablegrid.h"

#include <algorithm>

namespace sorvek {
namespace {

QString link(QStringView target, QStringView content)
{
    return concat({u"<A href=\"", target, u"\">", content, u"</A>"});
}

} // namespace

QString buildTitleElement(const PageEditFields &f)
{
    const QString title = composePageTitle(PageTitle{QString(), f.Edit1, f.Edit5, f.Edit6});
    return concat({u"<TITLE>", f.glyphPrefix, title, u"</TITLE>"});
}

QString buildHeading(const QString &startTag, const QString &text, QStringView closingTag)
{
    if (text.isEmpty())
        return QString();
    return concat({startTag, memoTextToPage(text), closingTag});
}


QString buildImageLinkParagraph(const PageEditFields &f)
{
    // Content without a start tag would fall outside every paragraph and be lost on the next reading.
    const QString startTag = f.ETAGSRC1.isEmpty() ? QStringLiteral("<P>") : f.ETAGSRC1;
    // Only the content's line breaks become "<BR>": the start tag and the link target are written
    // as they were read, line breaks included.
    const QString content = memoTextToPage(f.Edit7);
    if (!f.Edit7.isEmpty() && !f.Edit2.isEmpty())
        return concat({startTag, link(f.Edit2, content), u"</P>"});
    if (!f.Edit7.isEmpty())
        return concat({startTag, content, u"</P>"});
    if (!f.Edit2.isEmpty())
        return concat({u"<P>", link(f.Edit2, memoTextToPage(f.Edit3.isEmpty() ? f.Edit2 : f.Edit3)), u"</P>"});
    return QStringLiteral("<P></P>");
}

QString buildTextParagraph(const PageEditFields &f)
{
    const QString startTag = f.ETAGP1.isEmpty() ? QStringLiteral("<P>") : f.ETAGP1;
    return concat({startTag, memoTextToPage(f.Memo2), u"</P>"});
}

QString buildNoteSection(const PageEditFields &f)
{
    std::vector<NotePiece> pieces = f.noteLayout;
    const auto at = [&pieces](NotePart part) {
        return std::find_if(pieces.begin(), pieces.end(), [part](const NotePiece &piece) { return piece.part == part; });
    };
    const auto add = [&pieces](std::vector<NotePiece>::iterator where, NotePart part) {
        pieces.insert(where, NotePiece{part, QString()});
    };
    // An H2 element the page held is written back even when empty: the reading takes the first H2
    // element as the heading, so dropping it would let a later one take its place.
    const bool secondHeadingRead = at(NotePart::H2) != pieces.end();
    if (at(NotePart::H1) == pieces.end())
        add(pieces.begin(), NotePart::H1);
    if (!secondHeadingRead)
        add(pieces.begin() + (pieces.front().part == NotePart::H1 ? 1 : 0), NotePart::H2);
    if (at(NotePart::Table) == pieces.end())
        add(at(NotePart::H2) + 1, NotePart::Table);
    if (at(NotePart::ImageLinkParagraph) == pieces.end())
        add(at(NotePart::TextParagraph), NotePart::ImageLinkParagraph);
    if (at(NotePart::TextParagraph) == pieces.end())
        add(at(NotePart::ImageLinkParagraph) + 1, NotePart::TextParagraph);
    QString note;
    for (const NotePiece &piece : pieces) {
        switch (piece.part) {
        case NotePart::Kept:
            note += piece.text;
            break;
        case NotePart::H1:
            note += buildHeading(f.ETAGH1, f.Memo4, u"</H1>");
            break;
        case NotePart::H2:
            if (secondHeadingRead || !f.Memo5.isEmpty())
                note += concat({f.ETAGH2, memoTextToPage(f.Memo5), u"</H2>"});
            break;
        case NotePart::Table:
            note += buildTableGrid(f);
            break;
        case NotePart::ImageLinkParagraph:
            note += buildImageLinkParagraph(f);
            break;
        case NotePart::TextParagraph:
            note += buildTextParagraph(f);
            break;
        }
    }
    return note;
}

QString writeEditedPage(const PageEditFields &f)
{
    using namespace pageformat;
    return concat({f.headText, buildTitleElement(f), buildStyleBlock(f.GroupBox1Tag), f.bodyHead,
                   f.textBeforeComment, f.leadingCommentBlock, f.headerSection, kNoteIn, buildNoteSection(f), kNoteOut,
                   f.footerSection, f.pageRest});
}

} // namespace sorvek
