/* The answers a registrant can give to a job offer. A code that contains "ACCEPT" (in any case) is an
   accepted offer; APPLY_PENALTY 'T' lets a refusal with the outcome earn a strike. */
CREATE TABLE OFFER_OUTCOME (
  OFFER_OUTCOME_CODE VARCHAR(35) NOT NULL,
  OFFER_OUTCOME_DESCRIPTION VARCHAR(50),
  APPLY_PENALTY VARCHAR(1),
  CONSTRAINT PK_OFFER_OUTCOME PRIMARY KEY (OFFER_OUTCOME_CODE)
);
