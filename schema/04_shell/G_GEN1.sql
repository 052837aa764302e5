/* The last of the grievance numbers issued; the option form's set-up page moves it to set the next one. */
CREATE GENERATOR G_GEN1;
