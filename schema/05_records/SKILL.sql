/* The skill codes a member may carry (MEMBER_SKILL); the label wizard's skill lookup lists them. */
CREATE TABLE SKILL (
  SKILL_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  CONSTRAINT PK_SKILL PRIMARY KEY (SKILL_CODE)
);
