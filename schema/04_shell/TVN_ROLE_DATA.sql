/* One right of a role: the application type it belongs to (SUPEROBJECT_NAME, and its ordinal in
   SUPEROBJECT_INT: 1 DUES, 2 REFERRAL, 3 APPRENTICE), the object and sub-object it applies to, and its
   bits. ROLE_NAME "DEFAULT" rows apply to every role without a row of its own. */
CREATE TABLE TVN_ROLE_DATA (
  ROLE_NAME VARCHAR(31),
  SUPEROBJECT_NAME VARCHAR(64),
  OBJECT_NAME VARCHAR(64),
  SUBOBJECT_NAME VARCHAR(64),
  FLAGS INTEGER,
  USER_NAME VARCHAR(35),
  SUPEROBJECT_INT SMALLINT
);

CREATE INDEX IX_TVN_ROLE_DATA_ROLE ON TVN_ROLE_DATA (ROLE_NAME, OBJECT_NAME, SUBOBJECT_NAME);
