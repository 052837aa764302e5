/* Job classifications: the receipt and long descriptions, the contract, whether the class is
   inactive ('T'/'F'), and the international office's industry, category and class codes;
   VARIANT_CODE is the contract's class variant the class belongs to (empty for the contract as a whole);
   INTERNAL_MBR_ONLY 'T' keeps the class out of the employments recorded by hand. */
CREATE TABLE JOB_CLASS_CODE (
  JOB_CLASS_CODE VARCHAR(35) NOT NULL,
  JOB_CLASS_DESCRIPTION VARCHAR(50),
  JOB_CLASS_TYPE_CODE VARCHAR(35),
  DESCRIPTION2 VARCHAR(100),
  CONTRACT_CODE VARCHAR(35),
  INACTIVE_CLASS VARCHAR(1),
  REP_NAME VARCHAR(50),
  WAGE_RATE_CODE VARCHAR(35),
  IO_INDUSTRY_CODE VARCHAR(35),
  IO_CATEGORY_CODE INTEGER,
  IO_JOB_CLASS_CODE INTEGER,
  VARIANT_CODE VARCHAR(35),
  INTERNAL_MBR_ONLY VARCHAR(1),
  CONSTRAINT PK_JOB_CLASS_CODE PRIMARY KEY (JOB_CLASS_CODE)
);
