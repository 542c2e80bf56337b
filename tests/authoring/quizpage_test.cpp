/*
 * Turns an authored page into a quiz page and checks the result. Each answer field in the body
 * text becomes a text box or a drop-down select. A block of script and buttons, wrapped in
 * begin/end marker comments, goes right after the body start tag, and a closing block goes before
 * the body end. Fields inside scripts, styles, comments and tag attributes stay as written. The
 * helper page() builds a test page from the page format's head, and bodyOf() cuts out the author's
 * converted text between the inserted blocks; further tests cover a whole one-field page, a page
 * without controls, a missing body tag, repeated conversion, other marks and the way back through
 * convertAnswerFields.
 */
#include "authoring/answerfields.h"
#include "authoring/pageformat.h"
#include "authoring/quizpage.h"
#include "authoring/styleblock.h"
#include "commands/textfile.h"

#include "testutil.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace sorvek;

namespace {

// Default marks; the cases below show them as "(" to open a field, "|" before the choices, "/"
// between alternatives and ")" to close.
const AnswerMarks kMarks;

// Wraps body in a whole page: the page format's head titled 問題, the chosen body start tag, the
// body, then "</BODY>\r</HTML>"; lines in it are separated by "\r".
QString page(const QString &body, const QString &bodyTag = QStringLiteral("<BODY>"))
{
    // Replacing "<BODY>\r" drops its line break, so the body starts on the tag's own line; a test
    // passes another tag here to check where the blocks are put.
    return pageformat::buildPageHead(QStringLiteral("問題"), QString()).replace(QStringLiteral("<BODY>\r"), bodyTag)
        + body + QStringLiteral("</BODY>\r</HTML>");
}

// Gives the text after the first end marker comment and before the next begin marker comment,
// which is the author's body as converted; for a body "X" with no fields it is "X".
QString bodyOf(const QString &quizPage)
{
    return quizPage.section(QStringLiteral("<!--endSorvek//-->"), 1, 1).section(QStringLiteral("<!--beginSorvek"), 0, 0);
}

} // namespace

// One field's content, taken without its enclosing marks, with the kind and HTML expected for it;
// html is compared only when kind is not Text.
struct ControlCase {
    const char *name;
    QString content;
    QuizControl::Kind kind;
    QString html;
};

class QuizControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(QuizControls, FieldBecomesItsControl)
{
    const ControlCase &c = GetParam();
    const QuizControl control = quizControlForField(c.content, kMarks);
    EXPECT_EQ(control.kind, c.kind);
    // A field of kind Text stays in the page as written, so there is no generated HTML to compare.
    if (c.kind != QuizControl::Kind::Text) {
        EXPECT_EQ(control.html, c.html);
    }
}

using Kind = QuizControl::Kind;
// Box size is the content's UTF-16 length plus 3: "apple/orange" has 12 units and gets 15, "東京" 2
// and 5, the surrogate pair 𠮷 also 2 and 5, " 東京" 3 and 6, an empty field 0 and 3. A drop-down
// needs a "|" and a "/" somewhere: "b|c" stays text while "a/b|c" becomes a select named "a/b"
// offering "?" and "c". A "<", ">" or double quote keeps the field as text.
INSTANTIATE_TEST_SUITE_P(
    Fields, QuizControls,
    ::testing::Values(
        ControlCase{"alternatives_text_box", QStringLiteral("apple/orange"), Kind::TextBox,
                    QStringLiteral("<input type=\"text\" name=\"apple/orange\" size=\"15\">")},
        ControlCase{"japanese_size_counts_code_units", QStringLiteral("東京"), Kind::TextBox,
                    QStringLiteral("<input type=\"text\" name=\"東京\" size=\"5\">")},
        ControlCase{"surrogate_pair_counts_two", QStringLiteral("𠮷"), Kind::TextBox,
                    QStringLiteral("<input type=\"text\" name=\"𠮷\" size=\"5\">")},
        ControlCase{"leading_blank_kept", QStringLiteral(" 東京"), Kind::TextBox,
                    QStringLiteral("<input type=\"text\" name=\" 東京\" size=\"6\">")},
        ControlCase{"empty_field", QString(), Kind::TextBox, QStringLiteral("<input type=\"text\" name=\"\" size=\"3\">")},
        ControlCase{"drop_down", QStringLiteral("b|a/b/c"), Kind::DropDown,
                    QStringLiteral("<SELECT name=\"b\"><OPTION value=\"?\">?</OPTION><OPTION value=\"a\">a</OPTION>"
                                   "<OPTION value=\"b\">b</OPTION><OPTION value=\"c\">c</OPTION></SELECT>")},
        ControlCase{"alternative_in_answer_part", QStringLiteral("a/b|c"), Kind::DropDown,
                    QStringLiteral("<SELECT name=\"a/b\"><OPTION value=\"?\">?</OPTION>"
                                   "<OPTION value=\"c\">c</OPTION></SELECT>")},
        ControlCase{"choice_without_alternative_stays_text", QStringLiteral("b|c"), Kind::Text, QString()},
        ControlCase{"less_than_stays_text", QStringLiteral("a<b"), Kind::Text, QString()},
        ControlCase{"greater_than_stays_text", QStringLiteral("a>b/c"), Kind::Text, QString()},
        ControlCase{"quote_stays_text", QStringLiteral("say \"x\"|a/b"), Kind::Text, QString()}),
    [](const auto &row) { return std::string(row.param.name); });

// The whole page as stored (lines), for one field: every literal as the quiz page carries it.
TEST(QuizPage, PageWithOneFieldIsWrittenExactly)
{
    // Body "\r問(りんご)\r": one field of 3 code units, so the box gets size 6 and fieldCount is 1.
    const QuizPageResult result = makeQuizPage(page(QStringLiteral("\r問(りんご)\r")), kMarks);
    ASSERT_TRUE(result.made());
    EXPECT_EQ(result.fieldCount, 1);
    // The script wraps each control's name and value in slashes and counts an error when the value
    // is not found in the name, so typing any one of a text box's "/"-separated alternatives
    // counts as right.
    QString expected = QStringLiteral(R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<HTML>
<HEAD>
<META http-equiv="Content-Type" content="text/html; charset=UTF-8">
<META http-equiv="Content-Style-Type" content="text/css"><TITLE>問題</TITLE></HEAD>
<BODY><!--beginSorvek//-->
<FORM name="myForm">
<SCRIPT language="JavaScript">
<!--
var kazu=1;//問題数
function Kselect(){
var x=0;//誤答数 
  for( i=0;i<kazu;i++)
  { 
    str="/"+myForm.elements[i].name+"/";
    str1="/"+myForm.elements[i].value+"/";
    if (str.indexOf(str1,0)==-1)
    { 
     //alert(myForm.elements[i].name);
     x++;
    }
  }
  if (x>0)
  { 
  location.href="/$-1,$<-1[_【×】][_【△】],$HISJS sDAT[1]=-1";
  }
  else{
  location.href="/$+1,$_【○】,$HISJS sDAT[1]=+1";
  }
} 
function Kkotae(){
  for( i=0;i<kazu;i++)
  { 
  myForm.elements[i].value=myForm.elements[i].name;
  } 
}
//--> 
</SCRIPT>

<!--endSorvek//-->
問<input type="text" name="りんご" size="6">
<!--beginSorvek//-->
<BR>
<CENTER>
<INPUT type="reset" value="□取消" style="background-color:#FFFF88;color:#000000">
<INPUT type="button" onclick=Kselect() name="■決定"
value="■決定" style="background-color:#ccccFF;color:#000000">
<INPUT type="button" onclick=Kkotae() name="答えを見る"
value="答えを見る" style="background-color:#FFcccc;color:#000000"> 
</CENTER>

{BR50}<P>【○】</P>
<P>　　　正解です。</P>
<CENTER><INPUT type="button" onclick=location.href="/$NEXT" name="KR次" value="次へ進む"></CENTER> 
{BR10}<P>【△】</P>
<P>　　違います。もう一度考えましょう。</P>
<CENTER><INPUT type="button" onclick=location.href="/$" name="KR再度" value="もう一度"></CENTER>
{BR10}<P>【×】</P>
<P>　　違います。前に戻って，やりなおしましょう。</P>
<CENTER><INPUT type="button" onclick=location.href="/$BACK" name="KR前" value="前に戻る"></CENTER>
{BR10}
</FORM>
<!--endSorvek//--></BODY>
</HTML>)");
    // Expands {BR50} and {BR10} into 50 and 10 "<BR>" tags, which the raw literal holds in short
    // form.
    expected.replace(QStringLiteral("{BR50}"), QStringLiteral("<BR>").repeated(50))
        .replace(QStringLiteral("{BR10}"), QStringLiteral("<BR>").repeated(10));
    // Compared as lists of lines: the literal breaks lines with "\n" while the built page uses
    // "\r", and a mismatch shows as one differing line.
    EXPECT_EQ(splitLines(result.page), splitLines(expected));
    // Checks by escape the two ideographic spaces (U+3000) and the fullwidth comma (U+FF0C) of
    // that line, which in the raw literal look like plain spaces and a comma.
    EXPECT_TRUE(result.page.contains(QStringLiteral("<P>\u3000\u3000違います。前に戻って\uFF0Cやりなおしましょう。</P>")));
}

TEST(QuizPage, PageWithoutControlsGetsTheNextButton)
{
    // Neither field becomes a control: the first holds "<", the second has a "|" but no "/". With
    // no controls the page gets a JumpURL script and a next-page button in place of the
    // answer-checking script, and fieldCount is 0.
    const QuizPageResult result = makeQuizPage(page(QStringLiteral("(<b>太字</b>)と(b|c)")), kMarks);
    ASSERT_TRUE(result.made());
    EXPECT_EQ(result.fieldCount, 0);
    const QString expected = QStringLiteral(R"(<BODY><!--beginSorvek//-->
<FORM name="myForm">
<SCRIPT language="JavaScript"> 
<!-- 
function JumpURL(url)
{
  if (url != '')
  {
   location.href = url;
  }
}
//-->
</SCRIPT>

<!--endSorvek//-->(<b>太字</b>)と(b|c)<!--beginSorvek//-->
<BR>
<FORM>
<CENTER><INPUT type="button" onclick="JumpURL('/$NEXT');" name="Button次" value="ここをクリックして次に進む"></CENTER> 
</FORM>

</FORM>
<!--endSorvek//--></BODY>
</HTML>)");
    // Only the part after the head's "</HEAD>\r" is compared.
    EXPECT_EQ(splitLines(result.page.section(QStringLiteral("</HEAD>\r"), 1)), splitLines(expected));
}

TEST(QuizPage, BlocksGoRightAfterALowerCaseBodyTagWithAttributes)
{
    // A lower-case body tag with an attribute in place of "<BODY>".
    const QString source = page(QStringLiteral("(x)"), QStringLiteral("<body bgcolor=\"white\">"));
    const QuizPageResult result = makeQuizPage(source, kMarks);
    // The begin block follows the tag's ">" directly, and the one-character field "x" becomes a
    // box of size 4.
    EXPECT_TRUE(result.page.contains(QStringLiteral("<body bgcolor=\"white\"><!--beginSorvek//-->\r<FORM")));
    EXPECT_TRUE(result.page.contains(QStringLiteral("<!--endSorvek//--><input type=\"text\" name=\"x\" size=\"4\">"
                                                    "<!--beginSorvek//-->")));
}

// One body, the text bodyOf() must return for it, and the expected fieldCount.
struct BodyCase {
    const char *name;
    QString body;
    QString quizBody;
    int count;
};

class QuizBodies : public ::testing::TestWithParam<BodyCase> {};

TEST_P(QuizBodies, FieldsBecomeControlsInPlace)
{
    const QuizPageResult result = makeQuizPage(page(GetParam().body), kMarks);
    EXPECT_EQ(bodyOf(result.page), GetParam().quizBody);
    EXPECT_EQ(result.fieldCount, GetParam().count);
}

// A field ends at the first ")": "((a)b)" gives the name "(a", 2 units and size 5, and leaves
// "b)". An unclosed "(" becomes an empty box of size 3 where it stood, and the scan goes on over
// "abc". A line break inside a field stays in the name, "a\rb" counting 3 units and getting size
// 6.
INSTANTIATE_TEST_SUITE_P(
    Fields, QuizBodies,
    ::testing::Values(
        BodyCase{"nested_parentheses", QStringLiteral("((a)b)"),
                 QStringLiteral("<input type=\"text\" name=\"(a\" size=\"5\">b)"), 1},
        BodyCase{"open_without_close_is_empty_box_and_scan_goes_on", QStringLiteral("x(abc"),
                 QStringLiteral("x<input type=\"text\" name=\"\" size=\"3\">abc"), 1},
        BodyCase{"close_without_open_stays", QStringLiteral("a)b"), QStringLiteral("a)b"), 0},
        BodyCase{"text_field_keeps_its_marks", QStringLiteral("(b|c)(d)"),
                 QStringLiteral("(b|c)<input type=\"text\" name=\"d\" size=\"4\">"), 1},
        BodyCase{"field_over_two_lines", QStringLiteral("(a\rb)"),
                 QStringLiteral("<input type=\"text\" name=\"a\rb\" size=\"6\">"), 1},
        // Only the page's text holds fields: a script, a link's "javascript:" or another
        // attribute value, a comment and a style sheet keep their parentheses.
        BodyCase{"script_keeps_its_calls", QStringLiteral("<SCRIPT>function mondai(){f(1);}</SCRIPT>(a)"),
                 QStringLiteral("<SCRIPT>function mondai(){f(1);}</SCRIPT><input type=\"text\" name=\"a\" size=\"4\">"), 1},
        BodyCase{"javascript_link_keeps_its_call", QStringLiteral("<A href=\"javascript:history.back()\">戻る</A>(a)"),
                 QStringLiteral("<A href=\"javascript:history.back()\">戻る</A><input type=\"text\" name=\"a\" size=\"4\">"), 1},
        BodyCase{"attribute_value_keeps_its_field", QStringLiteral("<IMG alt=\"図(1)\" title='(b>c)'>(a)"),
                 QStringLiteral("<IMG alt=\"図(1)\" title='(b>c)'><input type=\"text\" name=\"a\" size=\"4\">"), 1},
        BodyCase{"button_of_the_author_is_no_answer",
                 QStringLiteral("<INPUT type=\"button\" onclick=\"history.back()\" value=\"戻る\">(a)"),
                 QStringLiteral("<INPUT type=\"button\" onclick=\"history.back()\" value=\"戻る\"><input type=\"text\" name=\"a\" size=\"4\">"), 1},
        BodyCase{"comment_keeps_its_field", QStringLiteral("<!-- (メモ) -->(a)"), QStringLiteral("<!-- (メモ) --><input type=\"text\" name=\"a\" size=\"4\">"), 1},
        BodyCase{"style_keeps_its_calls", QStringLiteral("<STYLE>p{color:rgb(1,2,3)}</STYLE>(a)"),
                 QStringLiteral("<STYLE>p{color:rgb(1,2,3)}</STYLE><input type=\"text\" name=\"a\" size=\"4\">"), 1},
        BodyCase{"field_never_spans_a_script", QStringLiteral("(x<SCRIPT>f()</SCRIPT>(a)"),
                 QStringLiteral("(x<SCRIPT>f()</SCRIPT><input type=\"text\" name=\"a\" size=\"4\">"), 1}),
    [](const auto &row) { return std::string(row.param.name); });

// Three sources lack a complete body start tag: none at all, one never closed by ">", and an empty
// string. Each comes back as it was, with NoBodyStartTag and a non-empty errorText.
TEST(QuizPage, PageWithoutBodyTagIsReturnedUnchangedWithAReason)
{
    for (const QString &source : {QStringLiteral("<HTML>(a)</HTML>"), QStringLiteral("<HTML><BODY (a)"), QString()}) {
        SCOPED_TRACE(source.toStdString());
        const QuizPageResult result = makeQuizPage(source, kMarks);
        EXPECT_FALSE(result.made());
        EXPECT_EQ(result.error, QuizPageError::NoBodyStartTag);
        EXPECT_EQ(result.page, source);
        EXPECT_FALSE(result.errorText().isEmpty());
    }
}

TEST(QuizPage, PageWithoutBodyEndNeverRepeatsText)
{
    // Has "<BODY>" but no "</BODY>".
    const QString source = QStringLiteral("<HTML><BODY>はじめ(a)おわり</HTML>");
    const QuizPageResult result = makeQuizPage(source, kMarks);
    ASSERT_TRUE(result.made());
    // The text before and after the field appears exactly once each, and with no body end tag the
    // page ends with an end marker comment.
    EXPECT_EQ(result.page.count(QStringLiteral("おわり")), 1);
    EXPECT_EQ(result.page.count(QStringLiteral("はじめ")), 1);
    EXPECT_TRUE(result.page.endsWith(QStringLiteral("<!--endSorvek//-->")));
    // Converting the quiz back to source notation restores the source exactly.
    EXPECT_EQ(convertAnswerFields(result.page, AnswerFieldMode::SourceNotation, kMarks), source);
}

TEST(QuizPage, MakingAQuizOfAQuizPageChangesNothing)
{
    // One drop-down and one text box, made once.
    const QString once = makeQuizPage(page(QStringLiteral("(b|a/b/c)と(apple/orange)")), kMarks).page;
    const QuizPageResult twice = makeQuizPage(once, kMarks);
    // Converting the result again changes nothing, and the two controls already in it still count
    // as two fields.
    EXPECT_EQ(twice.page, once);
    EXPECT_EQ(twice.fieldCount, 2);
}

TEST(QuizPage, OtherAnswerMarksAreUsed)
{
    // Marks in order: opening, before the choices, closing, between alternatives, as the field
    // "【い｜あ／い】" below uses them.
    const AnswerMarks marks{QStringLiteral("【"), QStringLiteral("｜"), QStringLiteral("】"), QStringLiteral("／")};
    const QuizPageResult result = makeQuizPage(page(QStringLiteral("(x)【い｜あ／い】【う】")), marks);
    // With these marks "(x)" is plain text; "【い｜あ／い】" becomes a select named い offering あ and い,
    // and "【う】" a box of size 4.
    EXPECT_EQ(bodyOf(result.page),
              QStringLiteral("(x)<SELECT name=\"い\"><OPTION value=\"?\">?</OPTION><OPTION value=\"あ\">あ</OPTION>"
                             "<OPTION value=\"い\">い</OPTION></SELECT><input type=\"text\" name=\"う\" size=\"4\">"));
}

// The demo book's quiz page is in the page format and turns into a quiz and back unchanged.
TEST(QuizPage, DemoBookQuizPage)
{
    // Reads the demo book's quiz page from the test data folder.
    const ReadResult source = readPageText(QDir(testutil::demoBookFolder()).filePath(QStringLiteral("1060_quiz.html")));
    ASSERT_TRUE(source.ok);
    EXPECT_TRUE(pageformat::isPageText(source.text));
    EXPECT_EQ(pageStyleOfPage(source.text), 2);
    // The style block is built with "\r" line breaks while the file holds "\r\n", so the block is
    // converted before it is searched for.
    EXPECT_TRUE(source.text.contains(QString(buildStyleBlock(2)).replace(QLatin1Char('\r'), QStringLiteral("\r\n"))));
    const QuizPageResult quiz = makeQuizPage(source.text, kMarks);
    EXPECT_EQ(quiz.fieldCount, 3);
    // Three fields converted and then converted back give the file's text unchanged.
    EXPECT_EQ(convertAnswerFields(quiz.page, AnswerFieldMode::SourceNotation, kMarks), source.text);
}
