/* The member statuses, with the activity a member of each status is offered first. ENTRANCE_ACTIVITY_CODE
   is kept for the entrance screens and not read by the activity screens. */
CREATE TABLE MEMBER_STATUS_CODE (
  MEMBER_STATUS_CODE VARCHAR(35) NOT NULL,
  DESCRIPTION VARCHAR(50),
  DEFAULT_ACTIVITY_CODE VARCHAR(35),
  ENTRANCE_ACTIVITY_CODE VARCHAR(35),
  CONSTRAINT PK_MEMBER_STATUS_CODE PRIMARY KEY (MEMBER_STATUS_CODE)
);
