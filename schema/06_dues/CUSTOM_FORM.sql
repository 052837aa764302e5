/* Customised layouts of forms by class, role and user ("DEFAULT" for both when the program writes
   one). The charge calculator's class keeps here its calculation document: the calculation objects
   that the calculation set-up screens made or changed, read by every new calculator after its
   built-in definitions. */
CREATE TABLE CUSTOM_FORM (
  FORM_CLASS_NAME VARCHAR(64) NOT NULL,
  ROLE_NAME VARCHAR(35) NOT NULL,
  USER_NAME VARCHAR(35) NOT NULL,
  FORM_RESOURCE BLOB SUB_TYPE 1,
  CONSTRAINT PK_CUSTOM_FORM PRIMARY KEY (FORM_CLASS_NAME, ROLE_NAME, USER_NAME)
);
