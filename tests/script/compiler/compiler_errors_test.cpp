// Every compile error the compilers can reach, with its code, line, column and text, and
// the constructs that compile.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace ulmar::test {
namespace {

using CompileErrors = CompilerTest;

struct Case {
  std::vector<std::string> statements;
  std::vector<std::string> routines;
  // Either ok or the code, line, column and text of the error, with lines counted from 0 and
  // columns from 1.
  const char* outcome;
};

// A call needs its bracket directly after the name: R.Probe (1) is taken for the start of an
// assignment and fails for want of :=, and x := F (1) for want of a semicolon. A space before the
// dot likewise ends the path, so R . Name fails at column 8.
TEST_F(CompileErrors, StatementsAndExpressions) {
  // The column is often that of the token after the faulty part, which has been read before the
  // check is made. In IF x THEN the integer x is at column 4, but the error is at 6, on THEN. A
  // missing semicolon is reported where the next word starts, so a := 1 without one gives 3:1, the
  // END line. Some numbers are too large on purpose: 2147483648 is one above the largest 32-bit
  // integer, and 1e400 and 1E+309 exceed a double.
  const Case cases[] = {
      {{"a := 1"}, {}, "E1@3:1:Očekávám ;"},
      {{"BEGIN a := 1; b := 2 END;"}, {}, "E1@2:22:Očekávám ;"},
      {{"IF TRUE THEN x := 1 END;"}, {}, "E1@2:21:Očekávám ELSE"},
      {{"x : INTEGER;", "IF x THEN x := 1;"}, {}, "E1@3:6:Očekávám logický výraz"},
      {{"WHILE TRUE x := 1;"}, {}, "E1@2:12:Očekávám DO"},
      {{"REPEAT x := 1; UNTIL 5;"}, {}, "E1@2:23:Očekávám logický výraz"},
      {{"REPEAT x := 1 UNTIL TRUE;"}, {}, "E1@2:15:Očekávám ;"},
      {{"TRY x := 1 END;"}, {}, "E1@2:12:Očekávám ;"},
      {{"FOR i := 1 TO 2 DO ;"}, {}, "E1@2:5:Očekávám proměnnou"},
      {{"f : FLOAT;", "FOR f := 1 TO 10 DO ;"}, {}, "E6@3:5:Není ordinální typ"},
      {{"i : INTEGER;", "FOR i = 1 TO 2 DO ;"}, {}, "E1@3:7:Očekávám :="},
      {{"i : INTEGER;", "FOR i := 1.5 TO 2 DO ;"}, {}, "E8@3:14:Typová neshoda"},
      {{"i : INTEGER;", "FOR i := 1 UPTO 2 DO ;"}, {}, "E1@3:12:Očekávám TO(DOWNTO)"},
      {{"i : INTEGER;", "FOR i := 1 TO 'a' DO ;"}, {}, "E8@3:19:Typová neshoda"},
      {{"i : INTEGER;", "FOR i := 1 TO 2 x := 1;"}, {}, "E1@3:17:Očekávám DO"},
      {{"p : TELEMENT;", "CASE p OF 1: ; END;"}, {}, "E7@3:8:Nepovolený typ"},
      {{"i : INTEGER;", "CASE i 1: ;"}, {}, "E1@3:8:Očekávám OF"},
      {{"i : INTEGER;", "CASE i OF 1 x := 1 END;"}, {}, "E1@3:13:Očekávám :"},
      {{"i : INTEGER;", "CASE i OF 1: x := 1; 2: x := 2 END;"}, {}, "E1@3:20:Očekávám konstantu"},
      {{"i : INTEGER;", "CASE i OF x: ; END;"}, {}, "E1@3:11:Očekávám konstantu"},
      {{"f : FLOAT := 1e400;"}, {}, "E1@2:14:Očekávám reálné číslo"},
      {{"f : FLOAT := -1E+309 * 2;"}, {}, "E1@2:15:Očekávám reálné číslo"},
      {{"f : FLOAT;", "CASE f OF 1e400: f := 1 END;"}, {}, "E1@3:11:Očekávám reálné číslo"},
      {{"i : INTEGER := 2147483648;"}, {}, "E1@2:16:Očekávám celé číslo"},
      {{"1 := 2;"}, {}, "E3@2:1:Chyba v syntaxi"},
      {{"x := ;"}, {}, "E3@2:6:Chyba v syntaxi"},
      {{"R\\\\[1] := 2;"}, {}, "E3@2:1:Chyba v syntaxi"},
      {{"x := \\\\[1];"}, {}, "E3@2:6:Chyba v syntaxi"},
      {{"x := NOT 1;"}, {}, "E8@2:11:Typová neshoda"},
      {{"x := 'a' - 1;"}, {}, "E8@2:14:Typová neshoda"},
      {{"x := -TRUE;"}, {}, "E8@2:12:Typová neshoda"},
      {{"x : BOOLEAN := 1 < 2 < 3;"}, {}, "E1@2:22:Očekávám ;"},
      {{"x : INTEGER := (1 + 2;"}, {}, "E1@2:23:Očekávám )"},
      {{"x := R[1 + 1];"}, {}, "E1@2:11:Očekávám ]"},
      {{"x := R['a'];"}, {}, "E8@2:11:Typová neshoda"},
      {{"x := R.;"}, {}, "E1@2:8:Očekávám název property"},
      {{"x := R.'';"}, {}, "E1@2:8:Očekávám název property"},
      {{"x := R\\ A;"}, {}, "E1@2:8:Očekávám jméno prvku"},
      {{"x := R\\\\ A;"}, {}, "E1@2:9:Očekávám jméno prvku"},
      {{"x := R . Name;"}, {}, "E1@2:8:Očekávám ;"},
      {{"i : INTEGER;", "x := i.Name;"}, {}, "E9@3:7:Nedává ukazatel na prvek"},
      {{"i : INTEGER;", "i := 1.5;"}, {}, "E8@3:5:Typová neshoda"},
      {{"i : INTEGER := 1.5;"}, {}, "E8@2:15:Typová neshoda"},
      {{"x, y : INTEGER := 0;"}, {}, "E1@2:16:Očekávám ;"},
      {{"x, 1 : INTEGER;"}, {}, "E1@2:4:Očekávám název proměnné"},
      {{"x, y INTEGER;"}, {}, "E1@2:6:Očekávám :"},
      {{"x : 5;"}, {}, "E3@2:5:Chyba v syntaxi"},
      {{"p : TNoSuchClass;"}, {}, "E10@2:5:Neznámý typ"},
      {{"p : NoSuchClass;"}, {}, "E10@2:5:Neznámý typ"},
      {{"a : INTEGER;", "a : FLOAT;"}, {}, "E11@3:1:Proměnná již existuje"},
      {{"a, b, a : INTEGER;"}, {}, "E11@2:7:Proměnná již existuje"},
      {{"R.Probe(Value: 'a', 'b');"}, {}, "E12@2:21:Properta již byla zadána"},
      {{"R.Probe('a', Value: 'b');"}, {}, "E12@2:14:Properta již byla zadána"},
      {{"x := NoTool(1);"}, {}, "E13@2:6:Neznámý nástroj"},
      {{"x := R.TestElem();"}, {}, "E13@2:8:Neznámý nástroj"},
      {{"R.Probe(Nothing: 1);"}, {}, "E14@2:9:Properta neexistuje"},
      {{"R.Probe('a', 2, 3);"}, {}, "E14@2:17:Properta neexistuje"},
      {{"R.Probe(: 1);"}, {}, "E1@2:9:Očekávám název property"},
      {{"R.Probe(1 2);"}, {}, "E1@2:11:Očekávám ,"},
      {{"R.Probe(Value := 'a');"}, {}, "E1@2:15:Očekávám ,"},
      {{"R.Probe (1);"}, {}, "E1@2:9:Očekávám :="},
      {{"s := 'open;"}, {}, "E16@2:12:Neuzavřený řetězec"},
      {{"abcdefghijabcdefghijabcdefghijX : INTEGER;"}, {}, "E1@2:1:Očekávám identifikátor"},
      {{"x := abcdefghijabcdefghijabcdefghijX;"}, {}, "E1@2:6:Očekávám identifikátor"},
      {{"P(1);"}, {"PROCEDURE P(VAR a : INTEGER); BEGIN END;"}, "E1@3:3:Očekávám proměnnou"},
      {{"s : STRING;", "P(s);"},
       {"PROCEDURE P(VAR a : INTEGER); BEGIN END;"},
       "E8@4:4:Typová neshoda"},
      {{"Q(1);"}, {"PROCEDURE Q; BEGIN END;"}, "E1@3:4:Očekávám )"},
      {{"P('x');"}, {"PROCEDURE P(a : INTEGER); BEGIN END;"}, "E8@3:7:Typová neshoda"},
      {{"P(1 2);"}, {"PROCEDURE P(a, b : INTEGER); BEGIN END;"}, "E1@3:6:Očekávám ,"},
      {{"P (1);"}, {"PROCEDURE P(a : INTEGER); BEGIN END;"}, "E1@3:3:Očekávám :="},
      {{"x := F (1);"}, {"FUNCTION F(a : INTEGER) : INTEGER; BEGIN END;"}, "E1@3:8:Očekávám ;"},
      {{"e : TTestElem;", "P(e);"},
       {"PROCEDURE P(VAR t : TTool); BEGIN END;"},
       "E8@4:4:Typová neshoda"},
      {{"Inner();"},
       {"PROCEDURE Outer;", "PROCEDURE Inner; BEGIN END;", "BEGIN Inner(); END;"},
       "E13@5:1:Neznámý nástroj"},
      {{"x := 1;"}, {}, "ok"},
  };
  // The last statement labels a failure, so a row needs at least one; back() on an empty vector is
  // undefined.
  for (const Case& c : cases)
    EXPECT_EQ(Compile(ProgramText(c.statements, c.routines)), c.outcome) << c.statements.back();
}

// These rows give whole sources instead of using ProgramText, so they can break the program header
// and its closing END. as well.
TEST_F(CompileErrors, ProgramsAndRoutines) {
  // Routine and parameter names are compared without regard to case, so PROCEDURE p after
  // PROCEDURE P is a duplicate, and a parameter called result clashes with the function's own
  // RESULT. A parameter may still share its routine's name. The dot must touch END, so END . fails
  // at column 4. A source that ends too early is reported just behind its last character: x := 1;
  // has seven, hence column 8.
  const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{"PROGRAM T;", "BEGIN", "END ."}, "E1@2:4:Očekávám ."},
      {{"PROGRAM T;", "BEGIN", "END.", "x"}, "E1@3:1:Očekávám konec souboru"},
      {{"PROGRAM T;", "BEGIN", "END. // done", "(* and a comment *)"}, "ok"},
      {{"BEGIN END."}, "E1@0:6:Očekávám PROGRAM"},
      {{"PROGRAM 1;", "BEGIN END."}, "E1@0:10:Očekávám jméno programu"},
      {{"PROGRAM T", "BEGIN END."}, "E1@1:1:Očekávám ;"},
      {{"PROGRAM T;", "x := 1;"}, "E1@1:1:Očekávám BEGIN"},
      {{"PROGRAM T;", "BEGIN", "x := 1;"}, "E17@2:8:Neočekávaný konec souboru"},
      {{"PROGRAM T;", "PROCEDURE 1; BEGIN END;", "BEGIN END."}, "E1@1:11:Očekávám jmeno procedury"},
      {{"PROGRAM T;", "FUNCTION ; BEGIN END;", "BEGIN END."}, "E1@1:10:Očekávám jmeno funkce"},
      {{"PROGRAM T;", "FUNCTION F(x : INTEGER); BEGIN END;", "BEGIN END."}, "E1@1:24:Očekávám :"},
      {{"PROGRAM T;", "FUNCTION F : 5; BEGIN END;", "BEGIN END."},
       "E1@1:14:Očekávám identifikátor typu"},
      {{"PROGRAM T;", "PROCEDURE P(x INTEGER); BEGIN END;", "BEGIN END."}, "E1@1:15:Očekávám :"},
      {{"PROGRAM T;", "PROCEDURE P(x : 5); BEGIN END;", "BEGIN END."},
       "E1@1:17:Očekávám identifikátor typu"},
      {{"PROGRAM T;", "PROCEDURE P(x : INTEGER BEGIN END;", "BEGIN END."}, "E1@1:25:Očekávám )"},
      {{"PROGRAM T;", "PROCEDURE P(1 : INTEGER); BEGIN END;", "BEGIN END."},
       "E1@1:13:Očekávám identifikátor proměnné"},
      {{"PROGRAM T;", "PROCEDURE P(x : TNoClass); BEGIN END;", "BEGIN END."},
       "E10@1:17:Neznámý typ"},
      {{"PROGRAM T;", "PROCEDURE P BEGIN END;", "BEGIN END."}, "E1@1:13:Očekávám ;"},
      {{"PROGRAM T;", "PROCEDURE P; x := 1;", "BEGIN END."}, "E1@1:14:Očekávám BEGIN"},
      {{"PROGRAM T;", "PROCEDURE P; BEGIN END", "BEGIN END."}, "E1@2:6:Očekávám ;"},
      {{"PROGRAM T;", "PROCEDURE P; BEGIN END;", "PROCEDURE p; BEGIN END;", "BEGIN END."},
       "E21@2:12:Identifikátor byl již použit"},
      {{"PROGRAM T;", "FUNCTION F(result : INTEGER) : INTEGER; BEGIN END;", "BEGIN END."},
       "E21@1:12:Identifikátor byl již použit"},
      {{"PROGRAM T;", "PROCEDURE P(a : INTEGER; VAR a : FLOAT); BEGIN END;", "BEGIN END."},
       "E21@1:30:Identifikátor byl již použit"},
      {{"PROGRAM T;", "PROCEDURE Outer;", "PROCEDURE Inner; BEGIN END", "BEGIN END;", "BEGIN END."},
       "E1@3:6:Očekávám ;"},
      {{"PROGRAM T;", "PROCEDURE P(P : INTEGER); BEGIN END;", "BEGIN END."}, "ok"},
      {{"PROGRAM p;", "BEGIN END."}, "ok"},
  };
  for (const auto& [lines, outcome] : cases) EXPECT_EQ(Compile(lines), outcome) << lines[1];
}

TEST_F(CompileErrors, TheFiftyFirstVariableOfAScope) {
  // WORLD, MAINTOOL and ACTIVEELEMENT take three of the fifty slots
  std::string names;
  // These 46 names and one more make 47 variables, which together with the three fixed ones fill
  // the scope exactly.
  for (int i = 1; i <= 46; ++i) names += "v" + std::to_string(i) + ", ";
  EXPECT_EQ(Compile(ProgramText({names + "last : INTEGER;"})), "ok");
  // Here v47 takes slot 50 and v48 would be the 51st, so the error must stand on v48.
  const std::string statement = names + "v47, v48 : INTEGER;";
  // The find call counts from 0 and columns count from 1, hence the added 1.
  const std::string expected =
      "E5@2:" + std::to_string(statement.find("v48") + 1) + ":Příliš mnoho proměnných";
  EXPECT_EQ(Compile(ProgramText({statement})), expected);
  // an inner block has fifty of its own
  EXPECT_EQ(
      Compile(ProgramText({names + "last : INTEGER;", "BEGIN " + names + "w : INTEGER; END;"})),
      "ok");
  std::string params;
  // Fifty parameters would just fill the routine's slots, but the function's RESULT needs one too,
  // which makes 51.
  for (int i = 1; i <= 50; ++i) {
    if (i > 1) params += ", ";
    params += "p";
    params += std::to_string(i);
  }
  EXPECT_EQ(
      Compile(ProgramText({}, {"FUNCTION F(" + params + " : INTEGER) : INTEGER; BEGIN END;"})),
      "E5@1:" +
          std::to_string(std::string("FUNCTION F(" + params + " : INTEGER) : INTEGER;").size()) +
          ":Příliš mnoho proměnných");
}

// Only the start of the outcome is compared for the deep sources, because the position depends on
// how deep the compiler lets a source go, and the test leaves that open.
TEST_F(CompileErrors, NestingBeyondTheLimitIsAnErrorNotAnOverflow) {
  const int depth = 100000;
  const std::string deep =
      "x : INTEGER := " + std::string(depth, '(') + "1" + std::string(depth, ')') + ";";
  EXPECT_EQ(Compile(ProgramText({deep})).substr(0, 2), "E3");
  std::string statements;
  // The blocks are not closed, so the limit has to strike before the source runs out; the
  // unexpected end is code 17, which would give the prefix E1.
  for (int i = 0; i < depth; ++i) statements += "BEGIN ";
  EXPECT_EQ(Compile(ProgramText({statements})).substr(0, 2), "E3");
  // The chain has no brackets at all, yet 100000 additions in one expression are refused with the
  // same code.
  std::string chain = "x : INTEGER := 1";
  for (int i = 0; i < depth; ++i) chain += "+1";
  EXPECT_EQ(Compile(ProgramText({chain + ";"})).substr(0, 2), "E3");
  // One hundred levels of brackets still compile, so the limit for them lies somewhere between 100
  // and 100000.
  EXPECT_EQ(Compile(ProgramText(
                {"x : INTEGER := " + std::string(100, '(') + "1" + std::string(100, ')') + ";"})),
            "ok");
}

// Several of these programs use x without declaring it, and that compiles. An unknown name
// followed by brackets does not: NoTool(1) is error 13 in the statement table.
TEST_F(CompileErrors, ConstructsThatCompile) {
  // CASE branches follow each other without a separator; a semicolon between them is an error in
  // the statement table. With ELSE the statement takes no END. Labels may differ in type from the
  // selector, so a FLOAT selector compiles with 'a' and TRUE. A computed index needs round
  // brackets of its own: R[(i + 1)] compiles where R[1 + 1] fails.
  const std::vector<std::vector<std::string>> cases = {
      {"i : INTEGER;", "x : INTEGER;", "CASE i OF 1: x := 1 2: x := 2 END;"},
      {"i : INTEGER;", "x : INTEGER;", "CASE i OF 1: x := 1 ELSE x := 0;"},
      {"f : FLOAT;", "CASE f OF 2.5: f := 1 2: f := 2 'a': f := 3 TRUE: f := 4 END;"},
      {"a : FLOAT := 1;"},
      {"s : STRING := 'c';"},
      {"a : INTEGER;", "BEGIN a : STRING := 'inner'; END;"},
      {"x := R.I;", "x := R\\A;", "x := R\\A\\\\R;", "x := R[2];", "x := R\\\\[0];"},
      {"i : INTEGER;", "x := R[(i + 1)];"},
      {"x := R.'I';", "R\\'A'.S := 'text';"},
      {"e : TTestElem;", "e := WORLD\\'Object model'\\R;", "e.I := e.I + 1;"},
      {"x := Name;", "Probe(Value: 'v');", "x := R.Probe('v', 2).Name;"},
      {"b : BOOLEAN := (1 = 1) AND (2 = 2);", "b := NOT b OR (1 <> 2);"},
      {"c : CHAR := 'a';", "s : STRING := c + 'b';", "s := \"double\";"},
      {"x := NIL;"},
  };
  for (const auto& statements : cases)
    EXPECT_EQ(Compile(ProgramText(statements)), "ok") << statements.back();
  // This one needs a routine, which the table cannot hold. It also shows that a function may be
  // called as a statement, with its result dropped.
  EXPECT_EQ(Compile(ProgramText({"x := F(1);", "F(2);"},
                                {"FUNCTION F(a : INTEGER) : INTEGER; BEGIN RESULT := a; END;"})),
            "ok");
}

}  // namespace
}  // namespace ulmar::test
