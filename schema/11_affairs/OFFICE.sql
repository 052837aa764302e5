/* The offices of the local union. IO_REQUIRED is 'T' for an office the international office requires
   to be filled, with exactly NO_OCCUPANTS active officers. */
CREATE TABLE OFFICE (
  OFFICE_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  OFFICE_TYPE_CODE VARCHAR(35),
  TERM VARCHAR(35),
  NO_OCCUPANTS SMALLINT,
  SORT_ORDER SMALLINT,
  IO_REQUIRED VARCHAR(1),
  CONSTRAINT PK_OFFICE PRIMARY KEY (OFFICE_CODE)
);
