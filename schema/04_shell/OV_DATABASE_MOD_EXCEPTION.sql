/* The schema modifications that this office blocks: every modification of this entity type and name
   (compared in upper case) is left out while PREVENT_DB_MAINT_UPDATE is 'T' (or null). */
CREATE TABLE OV_DATABASE_MOD_EXCEPTION (
  ENTITY_TYPE VARCHAR(50),
  ENTITY_NAME VARCHAR(50),
  PREVENT_DB_MAINT_UPDATE VARCHAR(1) DEFAULT 'T'
);
