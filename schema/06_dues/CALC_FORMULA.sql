/* Rates of charge items and generic formulas. A charge-item rate is keyed by code, item number, lookup
   value (job class, council, count or "DEFAULT") and effective date (NULL or before 1950 for an
   undated rate); CALCULATION_TYPE_CODE: "A" constant, "G" percent of gross, "H" percent of the hourly
   rate, "R" amount per hour worked, "C" death-benefit count; each plus CONSTANT_AMOUNT. Generic
   formulas use FORMULA_CATEGORY_CODE instead of the code and item. */
CREATE TABLE CALC_FORMULA (
  CHARGE_CODE VARCHAR(35) NOT NULL,
  ITEM_NUMBER SMALLINT NOT NULL,
  FORMULA_LOOKUP_VALUE VARCHAR(35) NOT NULL,
  EFFECTIVE_DATE DATE NOT NULL,
  FORMULA_CATEGORY_CODE VARCHAR(35),
  CALCULATION_TYPE_CODE VARCHAR(35),
  CONSTANT_AMOUNT NUMERIC(15,2),
  MULTIPLIER DOUBLE PRECISION,
  MIN_AMT NUMERIC(15,2),
  MAX_AMT NUMERIC(15,2),
  ROUNDOFF_METHOD CHAR(1),
  ROUNDOFF_DECIMAL_PLACES SMALLINT,
  CONSTRAINT PK_CALC_FORMULA PRIMARY KEY (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE)
);
