/* Where payments come from (office, mail, online, ...): the list of the payment screen's source,
   edited in the lookup table editor. */
CREATE TABLE PAYMENT_SOURCE (
  PAYMENT_SOURCE_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(35),
  CONSTRAINT PK_PAYMENT_SOURCE PRIMARY KEY (PAYMENT_SOURCE_CODE)
);
