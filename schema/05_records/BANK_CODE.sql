/* The banks whose codes members carry (MEMBER.BANK_CODE); a payroll-deduction batch can be
   generated for the members of one bank code. */
CREATE TABLE BANK_CODE (
  BANK_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  CONSTRAINT PK_BANK_CODE PRIMARY KEY (BANK_CODE)
);
