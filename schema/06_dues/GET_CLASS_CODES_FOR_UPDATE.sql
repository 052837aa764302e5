/* New pay rates for job classes effective EFF_DT, as GET_MTIDS_FOR_UPDATE does for members. The
   classes in scope: every class (SCP 'ALL') or those of contract SLCT ('CONTRACT'; 'JOBCLASS' takes
   the one class SLCT). A class's base rate is its newest JOB_CLASS_RATE before EFF_DT. RESULT_CODE 'D'
   when a rate on or after EFF_DT exists; 'R' when an increase or a percentage has no base rate; else
   'S' with NEW_RATE the fixed amount, base + CNST_AMT or base * (1 + PCT/100), rounded to the rate's
   four places. With INF_ONLY 'F' each 'S' row is written as the class's rate at EFF_DT. An empty or
   unknown change type raises E_PAY_RATE_CHANGE_TYPE before anything is read or written. */
SET TERM ^ ;

CREATE PROCEDURE GET_CLASS_CODES_FOR_UPDATE (
  SCP VARCHAR(10),
  SLCT VARCHAR(35),
  EFF_DT DATE,
  CHNG_TYPE VARCHAR(20),
  CNST_AMT NUMERIC(9,2),
  PCT DOUBLE PRECISION,
  INF_ONLY VARCHAR(1))
RETURNS (
  CLASS_CODE VARCHAR(35),
  BASE_RATE NUMERIC(9,4),
  BASE_RATE_EFF_DATE DATE,
  NEW_RATE NUMERIC(9,4),
  RESULT_CODE VARCHAR(1))
AS
BEGIN
  IF (COALESCE(CHNG_TYPE, '') NOT IN ('FLAT_AMOUNT', 'FLAT_INCREASE', 'PERCENTAGE')) THEN
    EXCEPTION E_PAY_RATE_CHANGE_TYPE;
  FOR SELECT J.JOB_CLASS_CODE
        FROM JOB_CLASS_CODE J
       WHERE :SCP = 'ALL'
          OR (:SCP = 'JOBCLASS' AND J.JOB_CLASS_CODE = :SLCT)
          OR (:SCP = 'CONTRACT' AND J.CONTRACT_CODE = :SLCT)
       ORDER BY J.JOB_CLASS_CODE
        INTO :CLASS_CODE
  DO BEGIN
    BASE_RATE = NULL;
    BASE_RATE_EFF_DATE = NULL;
    NEW_RATE = NULL;
    SELECT FIRST 1 RATE, EFFECTIVE_DATE
      FROM JOB_CLASS_RATE
     WHERE JOB_CLASS_CODE = :CLASS_CODE AND EFFECTIVE_DATE < :EFF_DT
     ORDER BY EFFECTIVE_DATE DESC
      INTO :BASE_RATE, :BASE_RATE_EFF_DATE;
    IF (EXISTS (SELECT 1 FROM JOB_CLASS_RATE WHERE JOB_CLASS_CODE = :CLASS_CODE AND EFFECTIVE_DATE >= :EFF_DT)) THEN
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
        INSERT INTO JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE)
        VALUES (:CLASS_CODE, :EFF_DT, :NEW_RATE);
    END
    SUSPEND;
  END
END^

SET TERM ; ^
