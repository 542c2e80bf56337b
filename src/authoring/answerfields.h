#pragma once
// Rewrites the answer fields of a page text: into blanks for the question sheet, into their first
// answers for the answer sheet, or (for a quiz page) back into the notation for editing.
#include "authoring/answermarks.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace sorvek {

enum class AnswerFieldMode {
    QuestionSheet = 0,  // every answer becomes ideographic blanks between the marks
    AnswerSheet = 1,    // every field shows its first answer
    SourceNotation = 2, // quiz controls go back to the notation; other text is left alone
};

// The text of a field up to its first choice or alternative mark (the whole text without either).
QStringView firstAnswer(QStringView field, const AnswerMarks &marks);

// What becomes of one field, given its content (empty for an open mark with no close mark after
// it); nothing keeps the field as it stands.
using FieldRewrite = std::function<std::optional<QString>(QStringView content)>;

// page[from, to) with its answer fields rewritten. A field is an open mark in the page's text
// (splitPageRuns) and the first close mark after it in the same run; an open mark whose close
// mark stands only beyond markup is text. One with no close mark after it at all is a field with
// no content that ends at the mark. The scan goes on after each field, rewritten or not.
QString rewriteAnswerFields(QStringView page, qsizetype from, qsizetype to, const AnswerMarks &marks,
                            const FieldRewrite &rewrite);

// A text holding "<!--beginSorvek" is a quiz page: its generated blocks are dropped and its text
// boxes ("<INPUT" with a name) and drop-downs ("<SELECT") become fields again, never inside a
// script, a style sheet or a comment. Any other text has the fields of its text rewritten in
// modes 0 and 1 and is returned unchanged in mode 2. Damaged markup (a
// tag or block without its end) and everything after it is kept as it stands.
QString convertAnswerFields(QStringView text, AnswerFieldMode mode, const AnswerMarks &marks);

} // namespace sorvek
