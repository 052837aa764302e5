/* The member types of the office, with the generator code of the card numbers a new member of the
   type draws. */
CREATE TABLE MEMBER_TYPE_CODE (
  MEMBER_TYPE_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  GENERATOR_CODE VARCHAR(30),
  CONSTRAINT PK_MEMBER_TYPE_CODE PRIMARY KEY (MEMBER_TYPE_CODE)
);
