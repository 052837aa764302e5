/* New pay rates for members effective EFF_DT. The members in scope: every member (SCP 'ALL'), those of
   job class SLCT ('JOBCLASS'), or those whose job class belongs to contract SLCT ('CONTRACT'). A
   member's base rate is his newest MEMBER_RATE before EFF_DT. RESULT_CODE 'D' when he already has a
   rate on or after EFF_DT; 'R' when an increase or a percentage has no base rate; else 'S' with
   NEW_RATE the fixed amount (FLAT_AMOUNT), base + CNST_AMT (FLAT_INCREASE) or base * (1 + PCT/100)
   (PERCENTAGE), rounded to the cent. With INF_ONLY 'F' each 'S' row is written as the member's rate at
   EFF_DT, keeping the base row's gross; with 'T' nothing is written. An empty or unknown change type
   raises E_PAY_RATE_CHANGE_TYPE before anything is read or written. */
SET TERM ^ ;

CREATE PROCEDURE GET_MTIDS_FOR_UPDATE (
  SCP VARCHAR(10),
  SLCT VARCHAR(35),
  EFF_DT DATE,
  CHNG_TYPE VARCHAR(20),
  CNST_AMT NUMERIC(9,2),
  PCT DOUBLE PRECISION,
  INF_ONLY VARCHAR(1))
RETURNS (
  MTID INTEGER,
  BASE_RATE NUMERIC(9,2),
  BASE_RATE_EFF_DATE DATE,
  NEW_RATE NUMERIC(9,2),
  RESULT_CODE VARCHAR(1))
AS
DECLARE VARIABLE GROSS NUMERIC(9,2);
BEGIN
  IF (COALESCE(CHNG_TYPE, '') NOT IN ('FLAT_AMOUNT', 'FLAT_INCREASE', 'PERCENTAGE')) THEN
    EXCEPTION E_PAY_RATE_CHANGE_TYPE;
  FOR SELECT M.MEMBER_TABLE_ID
        FROM MEMBER M
        LEFT JOIN JOB_CLASS_CODE J ON J.JOB_CLASS_CODE = M.JOB_CLASS_CODE
       WHERE :SCP = 'ALL'
          OR (:SCP = 'JOBCLASS' AND M.JOB_CLASS_CODE = :SLCT)
          OR (:SCP = 'CONTRACT' AND J.CONTRACT_CODE = :SLCT)
       ORDER BY M.MEMBER_TABLE_ID
        INTO :MTID
  DO BEGIN
    BASE_RATE = NULL;
    BASE_RATE_EFF_DATE = NULL;
    NEW_RATE = NULL;
    GROSS = NULL;
    SELECT FIRST 1 RATE, EFFECTIVE_DATE, GROSS
      FROM MEMBER_RATE
     WHERE MEMBER_TABLE_ID = :MTID AND EFFECTIVE_DATE < :EFF_DT
     ORDER BY EFFECTIVE_DATE DESC
      INTO :BASE_RATE, :BASE_RATE_EFF_DATE, :GROSS;
    IF (EXISTS (SELECT 1 FROM MEMBER_RATE WHERE MEMBER_TABLE_ID = :MTID AND EFFECTIVE_DATE >= :EFF_DT)) THEN
      RESULT_CODE = 'D';
    ELSE IF (CHNG_TYPE <> 'FLAT_AMOUNT' AND BASE_RATE IS NULL) THEN
      RESULT_CODE = 'R';
    ELSE BEGIN
      RESULT_CODE = 'S';
      IF (CHNG_TYPE = 'FLAT_AMOUNT') THEN
        NEW_RATE = CNST_AMT;
      ELSE IF (CHNG_TYPE = 'FLAT_INCREASE') THEN
        NEW_RATE = BASE_RATE + CNST_AMT;
      ELSE
        NEW_RATE = BASE_RATE * (1 + PCT / 100);
      IF (INF_ONLY = 'F') THEN
        INSERT INTO MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE, GROSS)
        VALUES (:MTID, :EFF_DT, :NEW_RATE, :GROSS);
    END
    SUSPEND;
  END
END^

SET TERM ; ^
