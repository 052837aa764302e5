/* Sound-alike code of a name, kept in MEMBER.METAPHONE_LAST_NAME and compared
   with the code the program computes (src/components/mtph2.cpp): both run the
   same rule table in the same order and must give the same code for every
   name. Letters other than A to Z are ignored; a NULL name gives NULL.
   Each letter codes to at most two characters, hence the result's size.
   The working strings hold only A to Z, digits and blanks and are kept in a
   one-byte character set, where SUBSTRING does not have to scan from the
   start as it must in UTF8. */

SET TERM ^ ;

CREATE FUNCTION F_METAPHONE (SOURCE_NAME VARCHAR(100))
RETURNS VARCHAR(200)
AS
  DECLARE VARIABLE UPPER_LETTERS VARCHAR(26) = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
  DECLARE VARIABLE LOWER_LETTERS VARCHAR(26) = 'abcdefghijklmnopqrstuvwxyz';
  DECLARE VARIABLE RULES VARCHAR(600) CHARACTER SET ASCII;
  DECLARE VARIABLE RULE_COUNT INTEGER;
  DECLARE VARIABLE WORD VARCHAR(100) CHARACTER SET ASCII = '';
  DECLARE VARIABLE WORD_LEN INTEGER;
  DECLARE VARIABLE SOURCE_LEN INTEGER;
  DECLARE VARIABLE CH VARCHAR(1);
  DECLARE VARIABLE LAST_CH VARCHAR(1) = '';
  DECLARE VARIABLE I INTEGER;
  DECLARE VARIABLE J INTEGER;
  DECLARE VARIABLE K INTEGER;
  DECLARE VARIABLE R INTEGER;
  DECLARE VARIABLE P INTEGER;
  DECLARE VARIABLE RULE_AT INTEGER;
  DECLARE VARIABLE FROM_STR VARCHAR(2) CHARACTER SET ASCII;
  DECLARE VARIABLE TO_STR VARCHAR(2) CHARACTER SET ASCII;
  DECLARE VARIABLE RULE_TYPE INTEGER;
  DECLARE VARIABLE ARGS VARCHAR(3) CHARACTER SET ASCII;
  DECLARE VARIABLE MATCHED SMALLINT;
  DECLARE VARIABLE PAIRS VARCHAR(1100) CHARACTER SET ASCII = '';
  DECLARE VARIABLE PAIR_COUNT INTEGER = 0;
  DECLARE VARIABLE SMALLEST INTEGER;
  DECLARE VARIABLE PAIR_I VARCHAR(5) CHARACTER SET ASCII;
  DECLARE VARIABLE PAIR_J VARCHAR(5) CHARACTER SET ASCII;
  DECLARE VARIABLE CODE VARCHAR(200) CHARACTER SET ASCII = '';
  DECLARE VARIABLE AT_FIRST SMALLINT = 0;

  /* Whether a rule holds at position P (from 1) of the prepared word. Rule
     types are the ordinals of the program's TRuleType. Conditions are nested
     so that no SUBSTRING ever starts before the word. */
  DECLARE FUNCTION RULE_HOLDS (WORD VARCHAR(100) CHARACTER SET ASCII, P INTEGER,
                               FROM_STR VARCHAR(2) CHARACTER SET ASCII, RULE_TYPE INTEGER,
                               ARGS VARCHAR(3) CHARACTER SET ASCII)
  RETURNS SMALLINT
  AS
    DECLARE VARIABLE WORD_LEN INTEGER;
    DECLARE VARIABLE N INTEGER;
    DECLARE VARIABLE START_AT INTEGER;
  BEGIN
    WORD_LEN = CHAR_LENGTH(WORD);
    N = CHAR_LENGTH(ARGS);
    IF (P + CHAR_LENGTH(FROM_STR) - 1 > WORD_LEN) THEN
      RETURN 0;
    IF (SUBSTRING(WORD FROM P FOR CHAR_LENGTH(FROM_STR)) <> FROM_STR) THEN
      RETURN 0;
    IF (RULE_TYPE = 0) THEN            /* beginning of word */
      RETURN IIF(P = 1, 1, 0);
    IF (RULE_TYPE = 1 OR RULE_TYPE = 6) THEN
    BEGIN                              /* after; 6: and not at the end */
      IF (RULE_TYPE = 6 AND P = WORD_LEN) THEN
        RETURN 0;
      IF (P - 1 < N) THEN
        RETURN 0;
      /* The N letters from P - N - 1 on, a start below 1 counting as 1. */
      START_AT = P - N - 1;
      IF (START_AT < 1) THEN
        START_AT = 1;
      RETURN IIF(SUBSTRING(WORD FROM START_AT FOR N) = ARGS, 1, 0);
    END
    IF (RULE_TYPE = 2) THEN            /* before */
    BEGIN
      IF (WORD_LEN - P < N) THEN
        RETURN 0;
      RETURN IIF(SUBSTRING(WORD FROM P + 1 FOR N) = ARGS, 1, 0);
    END
    IF (RULE_TYPE = 4) THEN            /* followed by a vowel, not first */
    BEGIN
      IF (P = 1 OR P = WORD_LEN) THEN
        RETURN 0;
      RETURN IIF(POSITION(SUBSTRING(WORD FROM P + 1 FOR 1) IN 'AEIOU') > 0, 1, 0);
    END
    IF (RULE_TYPE = 5) THEN            /* between two letters */
    BEGIN
      IF (P = 1 OR P = WORD_LEN OR N <> 2) THEN
        RETURN 0;
      IF (SUBSTRING(WORD FROM P - 1 FOR 1) <> SUBSTRING(ARGS FROM 1 FOR 1)) THEN
        RETURN 0;
      RETURN IIF(SUBSTRING(WORD FROM P + 1 FOR 1) = SUBSTRING(ARGS FROM 2 FOR 1), 1, 0);
    END
    IF (RULE_TYPE = 10) THEN           /* exactly these letters to the end */
    BEGIN
      IF (WORD_LEN - P <> N) THEN
        RETURN 0;
      RETURN IIF(SUBSTRING(WORD FROM P + 1 FOR N) = ARGS, 1, 0);
    END
    IF (RULE_TYPE = 11) THEN           /* always */
      RETURN 1;
    RETURN 0;
  END
BEGIN
  IF (SOURCE_NAME IS NULL) THEN
    RETURN NULL;

  /* One rule per 9 characters: letters (2), code (2), type (2), context (3),
     blank-padded. Read in this order; rules for the same letters stand
     together, and the first of them that holds anywhere decides for the word. */
  RULES =
    'AEE 00   ' || 'GNN 00   ' || 'KNN 00   ' || 'PNN 00   ' ||
    'WRR 00   ' || 'PSS 00   ' || 'WHW 00   ' ||
    'B B 06M  ' || 'B B 11   ' ||
    'C X 05CA ' || 'C X 02H  ' || 'C S 02I  ' || 'C S 02E  ' || 'C S 02Y  ' ||
    'C   05SE ' || 'C   05SI ' || 'C K 11   ' ||
    'D J 02GE ' || 'D J 02GY ' || 'D J 02GI ' || 'D T 11   ' ||
    'F F 11   ' ||
    'G G 02G  ' || 'G   01G  ' || 'G   10N  ' || 'G   10NED' || 'G   05DE ' ||
    'G J 02I  ' || 'G J 02E  ' || 'G J 02Y  ' || 'G K 11   ' ||
    'H   01C  ' || 'H   01S  ' || 'H   01P  ' || 'H   01T  ' || 'H   01G  ' ||
    'H   11   ' ||
    'J J 11   ' ||
    'K   01C  ' || 'K K 11   ' ||
    'L L 11   ' || 'M M 11   ' || 'N N 11   ' ||
    'P F 02H  ' || 'P P 11   ' ||
    'Q K 11   ' || 'R R 11   ' ||
    'S X 02H  ' || 'S X 05SO ' || 'S X 05SA ' || 'S S 11   ' ||
    'T X 02IA ' || 'T X 02IO ' || 'T   02CH ' || 'T 0 02H  ' || 'T T 11   ' ||
    'V F 11   ' ||
    'W W 04   ' || 'W   11   ' ||
    'X S 00   ' || 'X KS11   ' ||
    'Y Y 04   ' || 'Y   11   ' ||
    'Z S 11   ';
  RULE_COUNT = CHAR_LENGTH(RULES) / 9;

  /* The word: letters A to Z only, upper case; a letter equal to the one
     before it is dropped, except G. */
  SOURCE_LEN = CHAR_LENGTH(SOURCE_NAME);
  I = 1;
  WHILE (I <= SOURCE_LEN) DO
  BEGIN
    CH = SUBSTRING(SOURCE_NAME FROM I FOR 1);
    K = POSITION(CH IN LOWER_LETTERS);
    IF (K > 0) THEN
      CH = SUBSTRING(UPPER_LETTERS FROM K FOR 1);
    ELSE IF (POSITION(CH IN UPPER_LETTERS) = 0) THEN
      CH = NULL;
    IF (CH IS NOT NULL) THEN
    BEGIN
      IF (CH <> LAST_CH OR CH = 'G') THEN
        WORD = WORD || CH;
      LAST_CH = CH;
    END
    I = I + 1;
  END
  WORD_LEN = CHAR_LENGTH(WORD);
  IF (WORD_LEN = 0) THEN
    RETURN '';

  /* Every rule is tried at every position of the word; each match is
     recorded as a pair of position (3 digits) and code (2 characters,
     blank-padded). */
  R = 1;
  WHILE (R <= RULE_COUNT) DO
  BEGIN
    RULE_AT = (R - 1) * 9 + 1;
    FROM_STR = TRIM(SUBSTRING(RULES FROM RULE_AT FOR 2));
    MATCHED = 0;
    /* A rule can hold only where its letters stand, so only those positions,
       in order, are tried. */
    P = POSITION(FROM_STR IN WORD);
    IF (P > 0) THEN
    BEGIN
      TO_STR = TRIM(SUBSTRING(RULES FROM RULE_AT + 2 FOR 2));
      RULE_TYPE = CAST(SUBSTRING(RULES FROM RULE_AT + 4 FOR 2) AS INTEGER);
      ARGS = TRIM(SUBSTRING(RULES FROM RULE_AT + 6 FOR 3));
      WHILE (P > 0) DO
      BEGIN
        IF (RULE_HOLDS(WORD, P, FROM_STR, RULE_TYPE, ARGS) = 1) THEN
        BEGIN
          PAIRS = PAIRS || LPAD(CAST(P AS VARCHAR(3) CHARACTER SET ASCII), 3, '0') || RPAD(TO_STR, 2);
          PAIR_COUNT = PAIR_COUNT + 1;
          MATCHED = 1;
        END
        P = POSITION(FROM_STR, WORD, P + 1);
      END
    END
    R = R + 1;
    IF (MATCHED = 1) THEN
      WHILE (R <= RULE_COUNT AND
             TRIM(SUBSTRING(RULES FROM (R - 1) * 9 + 1 FOR 2)) = FROM_STR) DO
        R = R + 1;
  END

  /* Selection sort by position, exchanging as it goes, as the program does:
     the order it leaves pairs of equal position in is part of the code. */
  I = 1;
  WHILE (I <= PAIR_COUNT) DO
  BEGIN
    SMALLEST = I;
    J = I + 1;
    WHILE (J <= PAIR_COUNT) DO
    BEGIN
      IF (CAST(SUBSTRING(PAIRS FROM (J - 1) * 5 + 1 FOR 3) AS INTEGER) <
          CAST(SUBSTRING(PAIRS FROM (SMALLEST - 1) * 5 + 1 FOR 3) AS INTEGER)) THEN
        SMALLEST = J;
      J = J + 1;
    END
    IF (SMALLEST <> I) THEN
    BEGIN
      PAIR_I = SUBSTRING(PAIRS FROM (I - 1) * 5 + 1 FOR 5);
      PAIR_J = SUBSTRING(PAIRS FROM (SMALLEST - 1) * 5 + 1 FOR 5);
      PAIRS = SUBSTRING(PAIRS FROM 1 FOR (I - 1) * 5) || PAIR_J ||
              SUBSTRING(PAIRS FROM I * 5 + 1 FOR (SMALLEST - I - 1) * 5) || PAIR_I ||
              SUBSTRING(PAIRS FROM SMALLEST * 5 + 1);
    END
    I = I + 1;
  END

  /* The codes in that order; the first letter goes in front when nothing was
     recorded at the first position. */
  I = 1;
  WHILE (I <= PAIR_COUNT) DO
  BEGIN
    RULE_AT = (I - 1) * 5 + 1;
    CODE = CODE || TRIM(SUBSTRING(PAIRS FROM RULE_AT + 3 FOR 2));
    IF (CAST(SUBSTRING(PAIRS FROM RULE_AT FOR 3) AS INTEGER) = 1) THEN
      AT_FIRST = 1;
    I = I + 1;
  END
  IF (AT_FIRST = 0) THEN
    CODE = SUBSTRING(WORD FROM 1 FOR 1) || CODE;
  RETURN CODE;
END^

SET TERM ; ^
