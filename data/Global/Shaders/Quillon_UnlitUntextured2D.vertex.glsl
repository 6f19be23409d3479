// Untextured two-dimensional geometry: positions through the renderer's matrix stack, colours as given.
#version 120

uniform mat4 u_mvpMatrix;
uniform float u_time;
uniform int u_genericInt;

attribute vec2 a_position;
attribute vec4 a_color;

varying vec4 v_color;

void main()
{
    v_color = a_color;
    gl_Position = u_mvpMatrix * vec4(a_position, 0.0, 1.0);
}
