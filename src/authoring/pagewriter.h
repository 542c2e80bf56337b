#pragma once
// The page editor's writing of a page: the pieces kept aside by the reading and the editor's
// fields joined into the page text. The note section holds the H1 element, the H2 element, the
// table grid and the two paragraphs, each where the reading found it, and the note's other pieces
// between them as they stood.
#include "authoring/pageeditfields.h"

#include <QString>

namespace sorvek {

// "<TITLE>" glyph prefix, caption, "#" second line, "?" hint "</TITLE>" (angles escaped; the
// caption and second line lose trailing blanks, the hint keeps them).
QString buildTitleElement(const PageEditFields &fields);
// start tag + text ("<BR>" for line breaks) + closing tag, or "" when the text is empty.
QString buildHeading(const QString &startTag, const QString &text, QStringView closingTag);
// The note section: the fields and the kept text in the order of fields.noteLayout. A field the
// reading did not find goes where a new page has it: the H1 first, the H2 after it, the grid after
// the H2, the two paragraphs together at the end.
QString buildNoteSection(const PageEditFields &fields);
// The image/link paragraph: the content, wrapped in the link when there is a target; only the
// link when there is no content; "<P></P>" with neither.
QString buildImageLinkParagraph(const PageEditFields &fields);
// ETAGP1 ("<P>" when empty), Memo2, "</P>".
QString buildTextParagraph(const PageEditFields &fields);

// The whole page as the editor writes it, with CR as the line separator inside the table.
QString writeEditedPage(const PageEditFields &fields);

} // namespace sorvek
