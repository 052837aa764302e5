/* The check value of the key under which this database's SSNs are enciphered (never the key itself):
   written by the first workstation that enciphers one, so that a workstation whose settings give
   another key refuses to encipher or decipher instead of mixing two keys. One row at most. */
CREATE TABLE SSN_KEY_CHECK (
  ID SMALLINT NOT NULL,
  CHECK_VALUE VARCHAR(64) NOT NULL,
  CONSTRAINT PK_SSN_KEY_CHECK PRIMARY KEY (ID),
  CONSTRAINT CK_SSN_KEY_CHECK_ONE_ROW CHECK (ID = 1)
);
